#!/usr/bin/env bash
# A newcomer's first minutes with the window program: with no display it refuses at once;
# with an absolute pointer (as a remote desktop or a tablet gives) the drill follows the
# pointer's position, so clicks choose a table and answer; with no sound card the tones say so
# in one line and nothing of the sound library's reaches the terminal.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=${1:?build folder}
kuku="$build/kuku"
work=$(mktemp -d)
xvfb_pid=""
kuku_pid=""
# A program that has ended stays a zombie until it is waited for, and kill -0 still finds it.
running() {
  local state
  state=$(awk '{print $3}' "/proc/$kuku_pid/stat" 2>/dev/null) || return 1
  [[ -n "$state" && "$state" != Z ]]
}
cleanup() {
  [[ -n "$kuku_pid" ]] && kill "$kuku_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [[ -s "$work/err" ]] && sed 's/^/  stderr: /' "$work/err"
  exit 1
}

[[ -x "$kuku" ]] || fail "$kuku is missing: this build has no window program"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install the Debian packages xvfb and xdotool"
done
mkdir "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/data"
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

# No display (over ssh, on a console): refused at once with exit code 2, nothing made.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$kuku" >"$work/out" 2>"$work/err" ||
  code=$?
[[ $code == 2 ]] || fail "with no display: exit code $code, not 2"
grep -q "no display" "$work/err" || fail "with no display: no message saying so"
[[ ! -e "$work/data" ]] || fail "with no display, the data folder was made"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# ALSA with no sound card here; the pointer's position, remembered in the environment.
KUKU_BENCH=1 SDL_AUDIODRIVER=alsa KUKU_ABSOLUTE_POINTER=1 "$kuku" --window >"$work/out" 2>"$work/err" &
kuku_pid=$!
for _ in $(seq 200); do
  grep -q "first frame" "$work/err" && break
  running || fail "the program ended before it showed a frame"
  sleep 0.1
done
grep -q "first frame" "$work/err" || fail "no frame shown within 20 seconds"
window=$(xdotool search --onlyvisible --name '^kuku$' | tail -1)
[[ -n "$window" ]] || fail "no window named kuku"

# The window shows the screen scaled by a whole number, centred.
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
scale=$((width / 640 < height / 400 ? width / 640 : height / 400))
# click_at X Y: a click of the system's pointer at the screen pixel (X, Y).
click_at() {
  xdotool mousemove --window "$window" $(((width - 640 * scale) / 2 + $1 * scale + scale / 2)) \
    $(((height - 400 * scale) / 2 + $2 * scale + scale / 2))
  sleep 0.2
  xdotool click 1
}

# "２  の  だ  ん" once the menu takes the mouse after its 3-second pause, then two answers:
# each sounds a tone, or tries to.
sleep 3.5
click_at 296 40
sleep 1
click_at 160 120
sleep 1.5
click_at 208 152
sleep 1.5
running || fail "the drill ended during the answers"
! grep -q "ALSA lib" "$work/err" || fail "the sound library's messages reached the terminal"
sounds=$(grep -c "no sound" "$work/err")
if compgen -G "/dev/snd/pcmC*" >/dev/null; then
  ((sounds <= 1)) || fail "'no sound' said $sounds times"
else
  ((sounds == 1)) || fail "with no sound card, 'no sound' said $sounds times, not once"
fi

# Escape during a question ends the drill through its closing screen.
xdotool key Escape
for _ in $(seq 60); do
  running || break
  sleep 0.1
done
running && fail "Escape did not end the drill"
wait "$kuku_pid"
code=$?
kuku_pid=""
[[ $code == 0 ]] || fail "the drill ended with exit code $code, not 0"
[[ -s "$work/data/kuku/ringo.gra" ]] || fail "the data folder did not get the pictures"
exit 0
