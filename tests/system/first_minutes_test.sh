#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The checks that await and the exit trap run are reached only through them.
# shellcheck disable=SC2317
# A newcomer's first minutes with the window program: with no display it refuses at once;
# with an absolute pointer (as a remote desktop or a tablet gives) the drill follows the
# pointer's position, so clicks choose a table and answer; with no sound card the tones say so
# in one line and nothing of the sound library's reaches the terminal.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=${1:?build folder}
kuku="$build/kuku"
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/lib/xvfb.sh
source "$here/../support/lib/xvfb.sh"
# shellcheck source=../support/lib/await.sh
source "$here/../support/lib/await.sh"
work=$(mktemp -d)
# shellcheck source=../support/lib/window_program.sh
source "$here/../support/lib/window_program.sh"
fail() {
  echo "FAIL: $*"
  [[ -s "$work/err" ]] && sed 's/^/  stderr: /' "$work/err"
  exit 1
}

[[ -x "$kuku" ]] || fail "$kuku is missing: this build has no window program"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: install the Debian packages xvfb, xdotool and imagemagick"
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

start_xvfb "$work" 1280x1024x24

# ALSA with no sound card here; the pointer's position, remembered in the environment.
KUKU_BENCH=1 SDL_AUDIODRIVER=alsa KUKU_ABSOLUTE_POINTER=1 "$kuku" --window >"$work/out" 2>"$work/err" &
kuku_pid=$!
shown_first() {
  grep -q "first frame" "$work/err" && return
  running || fail "the program ended before it showed a frame"
  return 1
}
await 120 shown_first || fail "no frame shown within 120 seconds"
window=""
named() { window=$(xdotool search --onlyvisible --name '^kuku$' | tail -1) && [[ -n "$window" ]]; }
await 60 named || fail "no window named kuku"

# The window shows the screen scaled by a whole number, centred.
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
scale=$((width / 640 < height / 400 ? width / 640 : height / 400))
left=$(((width - 640 * scale) / 2)) top=$(((height - 400 * scale) / 2))
# The system's pointer over the screen pixel (X, Y).
point_at() {  # point_at X Y
  xdotool mousemove --window "$window" $((left + $1 * scale + scale / 2)) \
    $((top + $2 * scale + scale / 2))
}
# The colour the window shows at the screen pixel (X, Y), as #RRGGBB.
pixel() {  # pixel X Y
  import -window "$window" -crop "1x1+$((left + $1 * scale))+$((top + $2 * scale))" -depth 8 txt:- \
    2>/dev/null | grep -o '#[0-9A-F]\{6\}'
}
await_pixel() {  # await_pixel X Y COLOUR WHAT: waits for a frame showing it
  showing() {
    [[ "$(pixel "$1" "$2")" == "$3" ]] && return
    running || fail "the program ended before $4"
    return 1
  }
  await 60 showing "$@" || fail "no frame showed $4: ($1, $2) is $(pixel "$1" "$2"), not $3"
}
# The question's cursor: a red disc centred where the drill has the pointer.
cursor=#FF0000
# The window host tells each frame that follows input (KUKU_BENCH).
frames_after_input() { grep -c "after input" "$work/err"; }
told() { (($(frames_after_input) > $1)); }  # told N: more than N frames told
# Beside the factors, where an answer's mark and word stand for a second: plain board grey
# when neither is up.
unmarked() {
  local box="$((90 * scale))x$((86 * scale))+$((left + 340 * scale))+$((top + 12 * scale))"
  [[ "$(import -window "$window" -crop "$box" -depth 8 -format '%k %[hex:p{0,0}]' info: 2>/dev/null)" == "1 777777" ]]
}
# answer X Y: a click on the answer grid's cell at (X, Y) once the drill's cursor is there;
# returns once the drill has judged it (a tone, and a frame after the click) and its mark is
# gone again: the drill reads the mouse for the next try.
answer() {
  local moved judged
  moved=$(frames_after_input)
  point_at "$1" "$2"
  await_pixel "$1" "$2" "$cursor" "the cursor at ($1, $2)"
  await 60 told "$moved" || fail "no frame followed the move to ($1, $2)"
  judged=$(frames_after_input)
  xdotool click 1
  await 60 told "$judged" || fail "no frame followed the answer at ($1, $2)"
  await 60 unmarked || fail "the mark of the answer at ($1, $2) stayed up"
}

# "２  の  だ  ん", pressed before the menu takes the mouse after its 3-second pause and held:
# the press is read when the pause ends, and the board's grey (colour 8) at (10, 10) shows
# the set has begun. Then two answers: each sounds a tone, or tries to.
# A window that has just come up may not take the pointer yet: the pointer is moved over the
# item, a pixel this way or that, until the menu's cursor shows it followed. SDL drops a press
# that comes within 10 ms of the window's getting the focus, as the click that gave it: one
# more move, shown at a later tick, puts the focus's arrival well before the press.
menu_moved=$(frames_after_input)
for try in $(seq 60); do
  point_at $((296 + try % 2)) 40
  await 1 told "$menu_moved" && break
done
told "$menu_moved" || fail "the menu's cursor did not follow the pointer"
menu_moved=$(frames_after_input)
point_at $((297 - try % 2)) 40
await 60 told "$menu_moved" || fail "the menu's cursor did not follow the pointer"
xdotool mousedown 1
await_pixel 10 10 "#777777" "the drill board"
xdotool mouseup 1
answer 160 120
answer 208 152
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
ended() { ! running; }
await 120 ended || fail "Escape did not end the drill"
wait "$kuku_pid"
code=$?
kuku_pid=""
[[ $code == 0 ]] || fail "the drill ended with exit code $code, not 0"
[[ -s "$work/data/kuku/ringo.gra" ]] || fail "the data folder did not get the pictures"
exit 0
