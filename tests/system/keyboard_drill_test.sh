#!/bin/bash
# The drill played with the keys alone, from the menu to a finished practice set and the end:
# some answers by the arrows and Enter, some typed, one wrong on purpose. The progress file
# it saves is byte for byte the one the same answers by clicks save, and both hear the same
# tones. Arguments: the build folder and the source folder.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# With --clock 36000 the table of 2 asks 2x1, 2x3, 2x4, 2x5, 2x2, 2x8, 2x9, 2x6, 2x7, and its
# second round the one problem answered wrong at first, 2x2.
cat >"$work/keys.txt" <<'SCRIPT'
wait 3.5
# From item 6 up to item 1, the table of 2; the sixth up stops at the edge.
key up
key up
key up
key up
key up
key up
key enter
wait 0.5
# 2, typed
key 2
key enter
wait 1.5
# 6: four cells to the right
key right
key right
key right
key right
key enter
wait 1.5
key 8
key space
wait 1.5
key 1
key 0
key enter
wait 1.5
# 2x2: 5 is wrong; then one cell to the left
key 5
key enter
wait 1.5
key left
key enter
wait 1.5
key 1
key 6
key enter
wait 1.5
# 18: the 1 forgotten by Backspace would make 11, then 8
key 1
key backspace
key 1
key 8
key enter
wait 1.5
# 12: six to the left, each in its own tick
key left
wait 0.05
key left
wait 0.05
key left
wait 0.05
key left
wait 0.05
key left
wait 0.05
key left
wait 0.05
key enter
wait 1.5
# 14: down to 22, then up and two to the right
key down
key up
key right
key right
key enter
wait 3.5
# The second round: 2x2, from the cell the cursor starts on (25)
key 4
key enter
wait 7
# The menu again: item 15, then down to 18 and past it, the end.
key right
key down
key down
key down
key down
key enter
wait 3
SCRIPT

cat >"$work/clicks.txt" <<'SCRIPT'
wait 3.5
click 296 40
wait 0.5
click 160 120
wait 1.5
click 352 120
wait 1.5
click 448 120
wait 1.5
click 544 120
wait 1.5
click 304 120
wait 1.5
click 256 120
wait 1.5
click 352 152
wait 1.5
click 448 152
wait 1.5
click 160 152
wait 1.5
click 256 152
wait 3.5
click 256 120
wait 7
click 456 296
wait 3
SCRIPT

for how in keys clicks; do
  mkdir -p "$work/$how"
  cp "$build"/pictures/*.gra "$work/$how/"
  "$build/kuku-headless" --headless --script "$work/$how.txt" --clock 36000 \
    --trace "$work/$how.trace" --dir "$work/$how" 2>"$work/$how.err"
  code=$?
  [ "$code" = 0 ] || fail "$how: exit code $code: $(cat "$work/$how.err")"
  # The tones alone, without their times.
  awk '$2 == "tone" { print $3, $4 }' "$work/$how.trace" >"$work/$how.tones"
done

# Ten right answers and one wrong try.
[ "$(grep -c '^2000 ' "$work/keys.tones")" = 10 ] || fail "keys: not ten right answers"
[ "$(grep -c '^300 ' "$work/keys.tones")" = 1 ] || fail "keys: not one wrong try"
cmp -s "$work/keys.tones" "$work/clicks.tones" || fail "the tones differ: $(diff "$work/keys.tones" "$work/clicks.tones")"
[ -s "$work/keys/test.dat" ] || fail "keys: no progress file saved"
cmp "$work/keys/test.dat" "$work/clicks/test.dat" || fail "the progress files differ"

# The practice log has the same questions and results; only the times differ.
for how in keys clicks; do
  awk -F, '$1 == "round" { print $1, $3, $4, $5, $7; next } { print $2, $3, $4, $5, $6, $7 }' \
    "$work/$how/history.csv" >"$work/$how.log"
done
cmp -s "$work/keys.log" "$work/clicks.log" || fail "the practice logs differ: $(diff "$work/keys.log" "$work/clicks.log")"

exit $((failures > 0))
