#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Full screen on a bare X server, with no window manager to honour a request for it: the
# window must cover the whole desktop, with the 640 x 400 picture scaled by a whole number
# and centred, black around it, and the picture the same as the headless program shows at
# that moment. F11 makes it a window and full screen again.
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
  [[ -s "${work:-}/stderr" ]] && sed 's/^/  stderr: /' "$work/stderr" >&2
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

mkdir "$work/run" "$work/headless"
cp "$build"/pictures/*.gra "$work/run/"
cp "$build"/pictures/*.gra "$work/headless/"
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

# A desktop that no whole scale fills: twice the picture is 1280 x 800, centred at (60, 125).
width=1400 height=1050 scale=2
left=$(((width - 640 * scale) / 2)) top=$(((height - 400 * scale) / 2))
start_xvfb "$work" "${width}x${height}x24"

# The menu as the headless program shows it once the cursor is up, blinking text shown and
# hidden.
printf 'wait 4\nsnap shown.png\nwait 0.5\nsnap hidden.png\n' >"$work/menu.txt"
(cd "$work/headless" && "$build/kuku-headless" --headless --script "$work/menu.txt" --dir . \
  >/dev/null 2>&1)
[[ -s "$work/headless/shown.png" && -s "$work/headless/hidden.png" ]] ||
  fail "the headless program wrote no pictures of the menu"

KUKU_BENCH=1 SDL_AUDIODRIVER=dummy "$kuku" --dir "$work/run" >/dev/null 2>"$work/stderr" &
kuku_pid=$!
shown_first() { grep -q "first frame" "$work/stderr"; }
await 120 shown_first || fail "no frame shown within 120 seconds"

geometry() {  # "X,Y WxH" of the program's window
  local id
  id=$(xdotool search --name '^kuku$' | head -1)
  [[ -n "$id" ]] || fail "no window named kuku"
  xdotool getwindowgeometry "$id" |
    awk '/Position/ { split($2, p, ","); pos = p[1] "," p[2] } /Geometry/ { print pos, $2 }'
}
await_geometry() {  # await_geometry WANT WHAT
  local got=""
  placed() {
    got=$(geometry)
    [[ "$got" == "$1" ]]
  }
  await 60 placed "$1" || fail "$2: the window is at $got, not $1"
}
await_geometry "0,0 ${width}x${height}" "full screen"

# The picture, shrunk back by its scale, comes to be one of the headless ones; the borders
# of that screenshot are black.
same=""
menu_shown() {
  import -window root "$work/screen.png" || fail "no screenshot of the desktop"
  convert "$work/screen.png" -crop "$((640 * scale))x$((400 * scale))+$left+$top" +repage \
    -sample 50% "$work/picture.png"
  local phase differ
  for phase in shown hidden; do
    differ=$(compare -metric AE "$work/picture.png" "$work/headless/$phase.png" null: 2>&1)
    [[ "$differ" == 0 ]] && same=$phase
  done
  [[ -n "$same" ]]
}
await 60 menu_shown || fail "the picture on the screen is not the menu the headless program shows"
# Black everywhere around the picture: the whole screen blacked out where the picture is.
convert "$work/screen.png" -fill black -draw \
  "rectangle $left,$top $((left + 640 * scale - 1)),$((top + 400 * scale - 1))" \
  -format '%[fx:maxima]' info: >"$work/border" || fail "cannot measure the border"
[[ "$(cat "$work/border")" == 0 ]] || fail "the border around the picture is not black"

# F11: a window of twice the picture, centred on the desktop; F11 again: full screen.
xdotool key F11
await_geometry "$left,$top $((640 * scale))x$((400 * scale))" "a window after F11"
xdotool key F11
await_geometry "0,0 ${width}x${height}" "full screen after F11 twice"
kill -0 "$kuku_pid" 2>/dev/null || fail "the program ended"
echo "full screen on a bare X server: the picture at ($left, $top), scale $scale, the $same menu"
