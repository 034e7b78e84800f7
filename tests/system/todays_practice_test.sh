#!/bin/bash
# kuku --today over a made-up child's two weeks of practice: the drill plays exactly the facts
# today's practice chose, logs them under its own set name, adds their mistakes to test.dat,
# and goes on to the menu; a child with nothing due and nothing new is told so and gets the
# menu. Arguments: the build folder and the source folder.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The mistakes field of each of the 72 records, one a line ("-" beyond the file's end).
mistakes() {
  local i
  for ((i = 0; i < 72; i++)); do
    od -An -t d2 -j $((i * 8 + 6)) -N 2 "$1" 2>/dev/null | tr -d ' ' | grep . || echo -
  done
}

if ! "$source/tools/make-practice-log" "$build" "$work/run" 14 2025-04-07 2>"$work/err"; then
  fail "the two weeks of practice did not play through:"
  sed 's/^/  /' "$work/err"
fi
day=2025-04-22
"$build/kuku-practice-script" today "$work/run" "$day" "$work/today.txt" >"$work/chosen"
clock=$(sed -n 1p "$work/chosen")
chosen=$(sed -n 2p "$work/chosen" | tr ' ' '\n' | sort)
[ "$(echo "$chosen" | wc -l)" -ge 4 ] || fail "today's practice holds only: $chosen"
cp "$work/run/test.dat" "$work/before.dat"
lines_before=$(wc -l <"$work/run/history.csv")

(cd "$work" && "$build/kuku-headless" --headless --today --script today.txt --clock "$clock" \
  --date "$day" --dir run --trace trace.txt 2>err)
code=$?
[ "$code" = 0 ] || fail "kuku --today ended with $code: $(cat "$work/err")"
tail -1 "$work/trace.txt" | grep -q 'exit 0' || fail "the run did not end through the menu"

tail -n +$((lines_before + 1)) "$work/run/history.csv" >"$work/new.csv"
questions=$(grep -v '^round,' "$work/new.csv")
played=$(echo "$questions" | cut -d, -f5 | sort -u)
[ "$played" = "$chosen" ] || fail "played $(echo $played), not the facts chosen: $(echo $chosen)"
echo "$questions" | cut -d, -f2 | grep -vqx today && fail "a question was logged under another set"
grep '^round,' "$work/new.csv" | cut -d, -f3 | grep -vqx today &&
  fail "a round was logged under another set"
tail -1 "$work/new.csv" | grep -q '^round,.*,today,.*,0$' || fail "the set was not finished"

# Each fact's wrong tries today are added to its mistakes in test.dat; nothing else changes.
mistakes "$work/before.dat" >"$work/m0"
mistakes "$work/run/test.dat" >"$work/m1"
want=$(echo "$questions" | awk -F, '{ split($5, f, "x"); wrong[f[1] "x" f[2]] += $6 }
  END { for (k in wrong) if (wrong[k] > 0) print k, wrong[k] }' | sort)
got=$(paste "$work/m0" "$work/m1" | awk '
  BEGIN { split("2 5 3 4 6 7 8 9", t, " ") }
  { a = $1 == "-" ? 0 : $1; b = $2 == "-" ? 0 : $2
    if (b != a) print t[int((NR - 1) / 9) + 1] "x" ((NR - 1) % 9 + 1), b - a }' | sort)
[ "$want" = "$got" ] || fail "test.dat's mistakes grew by '$got', the log says '$want'"

# The parents' report lists what today's practice holds on the day it is made, in its order.
now=$(date +%F)
"$build/kuku-practice-script" today "$work/run" "$now" "$work/now.txt" >"$work/chosen-now"
"$build/kuku-headless" report --dir "$work/run" --out "$work/report.html" >/dev/null 2>"$work/err" ||
  fail "kuku report failed: $(cat "$work/err")"
listed=$(grep '^<p class="today">' "$work/report.html" | grep -o '"fact">[2-9]×[1-9]<' |
  sed 's/"fact">\([2-9]\)×\([1-9]\)</\1x\2/' | tr '\n' ' ')
[ "$listed" = "$(sed -n 2p "$work/chosen-now") " ] ||
  fail "the report lists '$listed' for today's practice, not '$(sed -n 2p "$work/chosen-now")'"
grep -q "きょうの れんしゅう 1回" "$work/report.html" ||
  fail "the report does not count the set of today's practice among the sets finished"

# Every fact answered right at the first try today: nothing is due, nothing is new.
mkdir -p "$work/done"
cp "$build"/pictures/*.gra "$work/done/"
{
  echo "time,set,round,question,fact,wrong,right,seconds"
  for a in 2 5 3 4 6 7 8 9; do
    for b in 1 2 3 4 5 6 7 8 9; do echo "${day}T09:00:00,2-9,1,1,${a}x${b},0,1,2.0"; done
  done
} >"$work/done/history.csv"
printf 'wait 1\ntext notice.txt\nwait 6\ntext menu.txt\nclick 456 296\nwait 3\n' >"$work/done.txt"
(cd "$work" && "$build/kuku-headless" --headless --today --script done.txt --date "$day" \
  --dir done 2>err)
code=$?
[ "$code" = 0 ] || fail "kuku --today with nothing to practise ended with $code"
grep -q "きょうの　れんしゅうは　ありません。" "$work/notice.txt" ||
  fail "the notice of nothing to practise is not shown: $(cat "$work/notice.txt")"
grep -q "お   わ   り" "$work/menu.txt" || fail "the menu does not follow the notice"
[ "$(grep -c today "$work/done/history.csv")" = 0 ] || fail "an empty set was logged"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "today's practice: passed"
