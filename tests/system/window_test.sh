#!/usr/bin/env bash
# The real window under a virtual X server, driven from outside as a child would: the mouse
# moved with relative motion and its buttons pressed with xdotool, frames read back with
# ImageMagick's import. The right button alone or both buttons must choose nothing; choosing
# "  DATA CLEAR  " must leave a rebuilt progress file behind; F11 must leave the program
# running; " お   わ   り " must end the program with exit code 0; a wrong answer must sound
# its tone; and Escape, a quit request and a hang-up must end the program.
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
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: install the Debian packages xvfb, xdotool and imagemagick"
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
  menu_shown=$EPOCHREALTIME
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --name '^kuku$' 2>/dev/null | head -1)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no window named kuku"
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
# The menu reads the mouse only after its 3-second pause, which nothing on the screen shows:
# a button pressed before the end of the pause and held is read when it ends.
menu_shown=""
after_menu_pause() {
  sleep "$(awk -v shown="$menu_shown" -v now="$EPOCHREALTIME" \
    'BEGIN { left = shown + 3.5 - now; print (left > 0 ? left : 0) }')"
}
# Waits up to 10 seconds for a file of SIZE bytes.
await_file() {  # await_file PATH SIZE WHAT
  for _ in $(seq 100); do
    [[ -f "$1" && "$(stat -c %s "$1")" == "$2" ]] && return
    running || fail "the program ended before $3"
    sleep 0.1
  done
  fail "no $3: $1 is not $2 bytes long"
}
# The colour the window shows at pixel (X, Y) of the program's 640 x 400 screen, as #RRGGBB.
pixel() {  # pixel X Y
  local size
  size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  read -r width height <<<"$size"
  import -window "$window" -crop "1x1+$(($1 * width / 640))+$(($2 * height / 400))" \
    -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}'
}
await_pixel() {  # await_pixel X Y COLOUR WHAT: waits up to 10 seconds for a frame showing it
  for _ in $(seq 50); do
    [[ "$(pixel "$1" "$2")" == "$3" ]] && return
    running || fail "the program ended before $4"
    sleep 0.2
  done
  fail "no frame showed $4: ($1, $2) is $(pixel "$1" "$2"), not $3"
}

# "  DATA CLEAR  ": left column, row 9, x 241..351, y 289..303. From the bottom right corner
# (512, 304): (300, 297). The long way across also shows that each count moves one pixel:
# half the motion would land on the last item, double on the frame.
to_corner 1 1
move -212 -7
# The right button alone, or both buttons, never choose; letting the right one go so that
# the left alone is down chooses.
xdotool mousedown 3
after_menu_pause
sleep 0.3
[[ -e "$work/run/test.dat" ]] && fail "the right button alone chose DATA CLEAR"
xdotool mousedown 1
sleep 0.3
[[ -e "$work/run/test.dat" ]] && fail "both buttons chose DATA CLEAR"
xdotool mouseup 3
await_file "$work/run/test.dat" 576 "the progress file rebuilt by DATA CLEAR"
menu_shown=$EPOCHREALTIME  # the menu is drawn again at once, with its pause
xdotool mouseup 1
# Record 1 is 2 x 1 and record 10 is 5 x 1, with nothing asked and no mistakes.
record() { od -An -tx1 -j $((8 * ($1 - 1))) -N 8 "$work/run/test.dat" | tr -d ' \n'; }
[[ "$(record 1)" == 0200010000000000 ]] || fail "record 1 is $(record 1)"
[[ "$(record 10)" == 0500010000000000 ]] || fail "record 10 is $(record 10)"

# F11 belongs to the window: pressed twice it leaves the window as it was, and the program
# goes on. (Where the X server has no window manager to make a window full-screen, the first
# press changes nothing either.)
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
windowed=$(geometry)
xdotool key F11
for _ in $(seq 10); do
  [[ "$(geometry)" != "$windowed" ]] && break
  sleep 0.1
done
xdotool key F11
for _ in $(seq 30); do
  [[ "$(geometry)" == "$windowed" ]] && break
  sleep 0.1
done
[[ "$(geometry)" == "$windowed" ]] || fail "F11 twice left the window at $(geometry), not $windowed"
running || fail "the program ended after F11"

# " お   わ   り ": right column, row 9, x 401..511, y 289..303. From the bottom left corner
# (240, 304): (456, 297); half the motion would land on DATA CLEAR. The left button, held,
# is read when the menu's pause ends; the closing screen stays for 2 seconds.
to_corner -1 1
move 216 -7
xdotool mousedown 1
await_end "after the last item"
xdotool mouseup 1
[[ "$code" == 0 ]] || fail "the program ended with exit code $code, not 0"
cp "$work/run/test.dat" "$work/test.dat.kept"

# A drill from outside: the menu's first click at the position the driver starts with
# chooses the table of 7; a click without moving answers 25 there, which is wrong, and sounds
# the low tone: 300 Hz for 3 units of 1/18.2 s. SDL's disk audio driver writes what the
# program plays into a file. Escape then ends the drill through the closing screen.
audio=disk
export SDL_DISKAUDIOFILE="$work/sound.raw"
start
# Each sounded stretch of the recording that silence has followed: its samples and its sign
# changes. The driver goes on writing silence after a tone.
tones() {
  od -An -td2 -v -w2 "$SDL_DISKAUDIOFILE" | awk '
    { v = $1 + 0 }
    v != 0 { if (!n) flips = 0; else if ((v > 0) != up) flips++; up = (v > 0); n++; next }
    n { print n, flips; n = 0 }'
}
xdotool mousedown 1
# The board's grey (colour 8) at (10, 10): the set has begun and its first question polls the
# mouse. The button held since the menu reads up there until it is let go.
await_pixel 10 10 "#777777" "the drill board"
xdotool mouseup 1
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
for _ in $(seq 50); do
  [[ -s "$SDL_DISKAUDIOFILE" && -n "$(tones)" ]] && break
  running || fail "the program ended during the drill"
  sleep 0.1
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

# A hang-up (the terminal closed, a logout) ends it the same way.
start
kill -HUP "$kuku_pid"
await_end "after a hang-up"
[[ "$code" == 0 ]] || fail "a hang-up ended the program with exit code $code, not 0"
cmp -s "$work/run/test.dat" "$work/test.dat.kept" || fail "test.dat changed on a hang-up"

echo "window test passed: the right button chose nothing; DATA CLEAR rebuilt test.dat; F11 kept"
echo "the program running; the last item ended it with 0;"
echo "a wrong answer sounded 300 Hz for 0.165 s; Escape, a quit request and a hang-up ended it with 0"
