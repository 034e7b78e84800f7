#!/usr/bin/env bash
# The real window under a virtual X server, driven from outside as a child would: the mouse
# moved with relative motion and clicked with xdotool. Choosing "  DATA CLEAR  " must leave a
# rebuilt progress file behind, " お   わ   り " must end the program with exit code 0, a
# wrong answer must sound its tone, and Escape and a quit request must end the program.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=${1:?build folder}
kuku="$build/kuku"

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "${work:-}" && -s "$work/stderr" ]]; then
    echo "--- the program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

[[ -x "$kuku" ]] || fail "$kuku is missing: this build has no window program (KUKU_WINDOW=OFF)"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install the Debian packages xvfb and xdotool"
done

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

mkdir "$work/run"
shopt -s nullglob
pictures=("$build"/pictures/*.gra)
((${#pictures[@]} > 0)) || fail "no pictures in $build/pictures: build the 'pictures' target first"
cp "${pictures[@]}" "$work/run/"

# In a sanitizer build: the session bus library that SDL loads keeps memory to the end on
# purpose; leaks of the program's own stay reported.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

# Xvfb picks a free display itself and names it on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

# No sound card here: SDL's dummy audio driver takes the tones.
audio=dummy
# Starts the program in its window; returns once the menu is shown. The window host says
# when it has shown its first frame: the menu, just drawn.
start() {
  KUKU_BENCH=1 SDL_AUDIODRIVER=$audio "$kuku" --window --dir "$work/run" \
    >"$work/stdout" 2>"$work/stderr" &
  kuku_pid=$!
  for _ in $(seq 200); do
    grep -q "first frame" "$work/stderr" && break
    running || fail "the program ended before it showed a frame"
    sleep 0.1
  done
  grep -q "first frame" "$work/stderr" || fail "no frame shown within 20 seconds"
  xdotool search --name '^kuku$' >/dev/null || fail "no window named kuku"
}
# Waits up to 15 seconds for the program's end; its exit code in $code.
await_end() {
  for _ in $(seq 150); do
    running || break
    sleep 0.1
  done
  running && fail "the program did not end: $1"
  wait "$kuku_pid"
  code=$?
  kuku_pid=""
}
start

# Relative moves only: in relative mouse mode the pointer's absolute position means nothing.
# Steps of at most 4 counts stay below the driver's acceleration threshold of 9 even when two
# of them fall into one tick.
move() {  # move DX DY in small steps
  local dx=$1 dy=$2 sx sy
  while ((dx != 0 || dy != 0)); do
    sx=$((dx > 4 ? 4 : (dx < -4 ? -4 : dx)))
    sy=$((dy > 4 ? 4 : (dy < -4 ? -4 : dy)))
    xdotool mousemove_relative -- "$sx" "$sy"
    dx=$((dx - sx))
    dy=$((dy - sy))
    sleep 0.04
  done
}
# The menu's range is 240..512 x 32..304: large moves pin the position into one of its
# corners, whatever the acceleration made of them.
to_corner() {  # to_corner SX SY: -1/1 for left/right and top/bottom
  for _ in $(seq 12); do
    xdotool mousemove_relative -- $((40 * $1)) $((40 * $2))
    sleep 0.02
  done
  sleep 0.1
}
click() {
  xdotool click 1
  sleep 0.2
}

# The menu takes the mouse after its 3-second pause. A click that comes too early is lost,
# so each choice is tried again a few times before the test gives up.
choose() {  # choose CORNER_X CORNER_Y DX DY: click at the corner plus (DX, DY)
  to_corner "$1" "$2"
  move "$3" "$4"
  click
}

# "  DATA CLEAR  ": left column, row 9, x 241..351, y 289..303. From the bottom right corner
# (512, 304): (300, 297). The long way across also shows that each count moves one pixel:
# half the motion would land on the last item, double on the frame.
sleep 3.5
for attempt in 1 2 3; do
  choose 1 1 -212 -7
  for _ in $(seq 30); do
    [[ -s "$work/run/test.dat" ]] && break 2
    sleep 0.1
  done
  running || fail "the program ended while the menu was shown"
  echo "no progress file after click $attempt; trying again" >&2
  sleep 1.5
done
[[ -s "$work/run/test.dat" ]] || fail "DATA CLEAR left no test.dat"
sleep 0.5
size=$(stat -c %s "$work/run/test.dat")
[[ "$size" == 576 ]] || fail "test.dat has $size bytes, not 576"
# Record 1 is 2 x 1 and record 10 is 5 x 1, with nothing asked and no mistakes.
record() { od -An -tx1 -j $((8 * ($1 - 1))) -N 8 "$work/run/test.dat" | tr -d ' \n'; }
[[ "$(record 1)" == 0200010000000000 ]] || fail "record 1 is $(record 1)"
[[ "$(record 10)" == 0500010000000000 ]] || fail "record 10 is $(record 10)"

# " お   わ   り ": right column, row 9, x 401..511, y 289..303. From the bottom left corner
# (240, 304): (456, 297); half the motion would land on DATA CLEAR.
# The menu is drawn again after DATA CLEAR and pauses again before it takes the mouse.
sleep 3.5
ended=""
for attempt in 1 2 3; do
  choose -1 1 216 -7
  # The closing screen stays for 2 seconds.
  for _ in $(seq 60); do
    if ! running; then
      ended=yes
      break 2
    fi
    sleep 0.1
  done
  echo "still running after click $attempt on the last item; trying again" >&2
done
[[ -n "$ended" ]] || fail "the program did not end after choosing the last item"
await_end "after the last item"
[[ "$code" == 0 ]] || fail "the program ended with exit code $code, not 0"
cp "$work/run/test.dat" "$work/test.dat.kept"

# A drill from outside: the menu's first click at the position the driver starts with
# chooses the table of 7; a click without moving answers 25 there, which is wrong, and sounds
# the low tone: 300 Hz for 3 units of 1/18.2 s. SDL's disk audio driver writes what the
# program plays into a file. Escape then ends the drill through the closing screen.
audio=disk
export SDL_DISKAUDIOFILE="$work/sound.raw"
start
# Each sounded stretch of the recording: its samples and its sign changes.
tones() {
  od -An -td2 -v -w2 "$SDL_DISKAUDIOFILE" | awk '
    { v = $1 + 0 }
    v != 0 { if (!n) flips = 0; else if ((v > 0) != up) flips++; up = (v > 0); n++; next }
    n { print n, flips; n = 0 }
    END { if (n) print n, flips }'
}
sleep 3.5
for attempt in 1 2 3; do
  click
  sleep 2
  click
  sleep 1
  [[ -s "$SDL_DISKAUDIOFILE" && -n "$(tones)" ]] && break
  running || fail "the program ended during the drill"
  echo "no tone after click $attempt; trying again" >&2
done
read -r samples flips <<<"$(tones | head -1)"
[[ -n "${samples:-}" ]] || fail "a wrong answer sounded nothing"
# 3 / 18.2 s at 22050 samples a second; a square wave of 300 Hz changes sign 600 times a second.
((samples >= 3630 && samples <= 3640)) || fail "the tone lasts $samples samples, not 3635"
((flips >= 96 && flips <= 100)) || fail "the tone changes sign $flips times, not 98 (300 Hz)"
xdotool key Escape
await_end "after Escape during a question"
[[ "$code" == 0 ]] || fail "Escape ended the program with exit code $code, not 0"
cmp -s "$work/run/test.dat" "$work/test.dat.kept" || fail "an unfinished set changed test.dat"

# A quit request (SDL makes the same quit event of a closed window and of SIGTERM) ends the
# program at once with 0, writing nothing.
audio=dummy
start
kill -TERM "$kuku_pid"
await_end "after the quit request"
[[ "$code" == 0 ]] || fail "a quit request ended the program with exit code $code, not 0"
cmp -s "$work/run/test.dat" "$work/test.dat.kept" || fail "test.dat changed on the way out"

echo "window test passed: DATA CLEAR rebuilt test.dat; the last item ended the program with 0;"
echo "a wrong answer sounded 300 Hz for 0.165 s; Escape and a quit request ended it with 0"
