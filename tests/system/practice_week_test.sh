#!/bin/bash
# A made-up week of practice, one headless run a day on its own date, as make docs makes the
# month of the report's picture: every run must end through the closing screen, each day's
# questions must carry that day's date, and the report must tell of them. Arguments: the
# build folder and the source folder.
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

if ! "$source/tools/make-practice-log" "$build" "$work/run" 7 2025-06-30 2>"$work/err"; then
  fail "the week of practice did not play through:"
  sed 's/^/  /' "$work/err"
fi
log="$work/run/history.csv"
[ "$(head -1 "$log")" = "time,set,round,question,fact,wrong,right,seconds" ] ||
  fail "the log does not start with its header"
# The plan practises on five of its first seven days, the last across the month's end.
days=$(grep -v '^round\|^time' "$log" | cut -c1-10 | sort -u | tr '\n' ' ')
[ "$days" = "2025-06-30 2025-07-01 2025-07-02 2025-07-04 2025-07-05 " ] ||
  fail "the days practised are '$days'"
finished=$(grep -c '^round,.*,0$' "$log")
[ "$finished" = 6 ] || fail "$finished sets finished, not 6"

"$build/kuku-headless" report --dir "$work/run" >/dev/null 2>"$work/err" ||
  fail "kuku report failed: $(cat "$work/err")"
grep -q "7月5日（土）" "$work/run/report.html" || fail "the report does not name the last day"
grep -q "30日間に終えたセット</span><b>6回" "$work/run/report.html" ||
  fail "the report does not count the sets finished"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "a week of practice: passed"
