#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The real window under a virtual X server, driven from outside as a child would: the mouse
# moved with relative motion and its buttons pressed with xdotool, frames read back with
# ImageMagick's import. The right button alone or both buttons must choose nothing; choosing
# "  DATA CLEAR  " must leave a rebuilt progress file behind; F11 must leave the program
# running; " お   わ   り " must end the program with exit code 0; a wrong answer must sound
# its tone; and Escape, a quit request and a hang-up must end the program.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
kuku="$build/kuku"
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/lib/xvfb.sh
source "$here/../support/lib/xvfb.sh"
# shellcheck source=../support/lib/await.sh
source "$here/../support/lib/await.sh"

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "${work:-}" && -s "$work/stderr" ]]; then
    echo "--- the program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

[[ -x "$kuku" ]] || fail "$kuku is missing: this build has no window program (KUKU_WINDOW=OFF)"
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: install the Debian packages xvfb, xdotool and imagemagick"
done

work=$(mktemp -d)
# shellcheck source=../support/lib/window_program.sh
source "$here/../support/lib/window_program.sh"

mkdir "$work/run"
shopt -s nullglob
pictures=("$build"/pictures/*.gra)
((${#pictures[@]} > 0)) || fail "no pictures in $build/pictures: build the 'pictures' target first"
cp "${pictures[@]}" "$work/run/"

# In a sanitizer build: the session bus library that SDL loads keeps memory to the end on
# purpose; leaks of the program's own stay reported.
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

start_xvfb "$work" 1280x1024x24

# No sound card here: SDL's dummy audio driver takes the tones.
audio=dummy
# The menu reads the mouse only after its 3-second pause, which nothing on the screen shows:
# a button pressed before the end of the pause and held is read when it ends. The pause
# begins with the first frame; the program's ticks follow the clock.
menu_shown=""
after_menu_pause() {
  sleep "$(awk -v shown="$menu_shown" -v now="$EPOCHREALTIME" \
    'BEGIN { left = shown + 3.5 - now; print (left > 0 ? left : 0) }')"
}
# Starts the program in its window; returns once the menu is shown. The window host says
# when it has shown its first frame: the menu, just drawn.
start() {
  KUKU_BENCH=1 SDL_AUDIODRIVER=$audio "$kuku" --window --dir "$work/run" \
    >"$work/stdout" 2>"$work/stderr" &
  kuku_pid=$!
  shown_first() {
    grep -q "first frame" "$work/stderr" && return
    running || fail "the program ended before it showed a frame"
    return 1
  }
  await 120 shown_first || fail "no frame shown within 120 seconds"
  menu_shown=$EPOCHREALTIME
  window=""
  named() { window=$(xdotool search --name '^kuku$' 2>/dev/null | head -1) && [[ -n "$window" ]]; }
  await 60 named || fail "no window named kuku"
}
# Waits for the program's end; its exit code in $code.
await_end() {
  ended() { ! running; }
  await 120 ended || fail "the program did not end: $1"
  wait "$kuku_pid"
  code=$?
  kuku_pid=""
}
start

# Relative moves only: in relative mouse mode the pointer's absolute position means nothing.
# The driver adds up a tick's motion and doubles more than 9 counts: each step of at most 4
# counts is sent only once the program has shown the frame of the one before, so no two steps
# ever fall into one tick, however busy the machine. The window host tells each frame that
# follows input (KUKU_BENCH); every step here moves the cursor, and so makes one.
frames_after_input() { grep -c "after input" "$work/stderr"; }
move() {  # move DX DY in small steps, each within the menu's range 240..512 x 32..304
  local dx=$1 dy=$2 sx sy
  while ((dx != 0 || dy != 0)); do
    sx=$((dx > 4 ? 4 : (dx < -4 ? -4 : dx)))
    sy=$((dy > 4 ? 4 : (dy < -4 ? -4 : dy)))
    step "$sx" "$sy"
    dx=$((dx - sx))
    dy=$((dy - sy))
  done
}
step() {  # step DX DY: one motion, taken and shown
  local before
  before=$(frames_after_input)
  xdotool mousemove_relative -- "$1" "$2"
  shown_after() {
    (($(frames_after_input) > before)) && return
    running || fail "the program ended during a move"
    return 1
  }
  await 60 shown_after || fail "no frame showed a motion of ($1, $2) within 60 seconds"
}
# A step there and back: once both are shown, the program has read its buttons since the
# one before.
nudge() {
  step 1 0
  step -1 0
}
# Waits for a file of SIZE bytes.
await_file() {  # await_file PATH SIZE WHAT
  sized() {
    [[ -f "$1" && "$(stat -c %s "$1")" == "$2" ]] && return
    running || fail "the program ended before $3"
    return 1
  }
  await 60 sized "$@" || fail "no $3: $1 is not $2 bytes long"
}
# The colour the window shows at pixel (X, Y) of the program's 640 x 400 screen, as #RRGGBB.
pixel() {  # pixel X Y
  local size
  size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
  read -r width height <<<"$size"
  import -window "$window" -crop "1x1+$(($1 * width / 640))+$(($2 * height / 400))" \
    -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}'
}
await_pixel() {  # await_pixel X Y COLOUR WHAT: waits for a frame showing it
  showing() {
    [[ "$(pixel "$1" "$2")" == "$3" ]] && return
    running || fail "the program ended before $4"
    return 1
  }
  await 60 showing "$@" || fail "no frame showed $4: ($1, $2) is $(pixel "$1" "$2"), not $3"
}
# The menu with the cursor on an item, as the headless program shows it with blinking text
# shown and hidden: what the window must show before a button goes down there.
printf '%s\n' 'wait 4' 'move 300 297' 'wait 0.1' 'snap clear-1.png' 'wait 0.5' 'snap clear-2.png' \
  'move 456 297' 'wait 0.1' 'snap bye-1.png' 'wait 0.5' 'snap bye-2.png' >"$work/menu.txt"
mkdir "$work/headless"
cp "${pictures[@]}" "$work/headless/"
(cd "$work/headless" && "$build/kuku-headless" --headless --script "$work/menu.txt" --dir . \
  >/dev/null 2>&1)
[[ -s "$work/headless/bye-2.png" ]] || fail "the headless program wrote no pictures of the menu"
# Whether the window's frame, brought back to 640 x 400, is one of the pictures NAME-1, NAME-2.
shows() {  # shows NAME
  import -window "$window" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -sample '640x400!' "$work/frame.png" || return 1
  local phase
  for phase in 1 2; do
    [[ "$(compare -metric AE "$work/frame.png" "$work/headless/$1-$phase.png" null: 2>&1)" == 0 ]] &&
      return
  done
  return 1
}
cursor_on() {  # cursor_on NAME WHAT: waits for the menu with the cursor on an item
  on_item() {
    shows "$1" && return
    running || fail "the program ended before the cursor reached $2"
    return 1
  }
  await 60 on_item "$@" || fail "no frame showed the cursor on $2"
}

# "  DATA CLEAR  ": left column, row 9, x 241..351, y 289..303. From the driver's home
# (319, 199) along to the edge at (512, 199), then across to (300, 297). The long way across
# also shows that each count moves one pixel: half the motion or double would land on no
# item. The screen shows the cursor there before a button goes down.
move 193 0
move -212 98
cursor_on clear "DATA CLEAR"
# The right button alone, or both buttons, never choose; letting the right one go so that
# the left alone is down chooses. A nudge after the pause shows the buttons were read.
xdotool mousedown 3
after_menu_pause
nudge
[[ -e "$work/run/test.dat" ]] && fail "the right button alone chose DATA CLEAR"
xdotool mousedown 1
nudge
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
as_before() { [[ "$(geometry)" == "$windowed" ]]; }
await 60 as_before || fail "F11 twice left the window at $(geometry), not $windowed"
running || fail "the program ended after F11"

# " お   わ   り ": right column, row 9, x 401..511, y 289..303. The menu drawn again has the
# cursor at home: along to the edge at (240, 199), then across to (456, 297); half the motion
# or double would land on no item. The left button, held, is read when the menu's pause ends;
# the closing screen stays for 2 seconds.
move -79 0
move 216 98
cursor_on bye "the last item"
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
# SDL drops a press that comes within 10 ms of the window's getting the focus, as the click
# that gave it: a nudge, shown over two ticks, puts the focus's arrival well before the press.
nudge
xdotool mousedown 1
# The board's grey (colour 8) at (10, 10): the set has begun and its first question polls the
# mouse. The button held since the menu reads up there until it is let go.
await_pixel 10 10 "#777777" "the drill board"
xdotool mouseup 1
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
sounded() {
  [[ -s "$SDL_DISKAUDIOFILE" && -n "$(tones)" ]] && return
  running || fail "the program ended during the drill"
  return 1
}
await 60 sounded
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
