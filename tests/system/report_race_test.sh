#!/bin/bash
# Two reports written to one page at the same moment, the first held in its write of the page
# (strace delays its writes) while the second runs: each leaves a whole page, the page is one
# of the two whole, and each says truthfully whether its own page was saved. Arguments: the
# build folder and the source folder.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
held=""
trap '[ -n "$held" ] && kill "$held" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
program="$build/kuku-headless"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! command -v strace >/dev/null; then
  echo "FAIL: strace is needed (the Debian package strace)"
  exit 1
fi

# Two children's folders whose pages differ.
header="time,set,round,question,fact,wrong,right,seconds"
mkdir "$work/hana" "$work/taro" "$work/pages"
printf '%s\n2025-05-01T10:00:12,2,1,5,2x2,1,1,2.4\n' "$header" >"$work/hana/history.csv"
printf '%s\n2025-05-02T17:30:00,7,1,1,7x8,3,0,9.0\n2025-05-02T17:30:05,7,1,2,7x6,2,1,4.0\n' \
  "$header" >"$work/taro/history.csv"
for child in hana taro; do
  "$program" report --dir "$work/$child" --out "$work/$child.html" >/dev/null ||
    fail "the report of $child alone failed"
done
cmp -s "$work/hana.html" "$work/taro.html" && fail "the two children's pages are the same"

page="$work/pages/report.html"
# The first report's every write waits 2 s, the page's among them. A sanitizer build's leak
# check cannot run under strace, and is left to the other tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -o /dev/null -e trace=write,writev -e inject=write,writev:delay_enter=2000000 \
  "$program" report --dir "$work/hana" --out "$page" >"$work/hana.out" 2>"$work/hana.err" &
held=$!
# The second starts once the first is writing its page: its temporary is there.
for _ in $(seq 600); do
  [ -n "$(find "$work/pages" -name 'report.html.new*' -print -quit)" ] && break
  sleep 0.05
done
"$program" report --dir "$work/taro" --out "$page" >"$work/taro.out" 2>"$work/taro.err"
taro_code=$?
wait "$held"
hana_code=$?
held=""

for child in hana taro; do
  code_name="${child}_code"
  [ "${!code_name}" = 0 ] || fail "$child's report ended with ${!code_name}: $(cat "$work/$child.err")"
  [ "$(cat "$work/$child.out")" = "$page" ] || fail "$child's report printed: $(cat "$work/$child.out")"
done
if ! cmp -s "$page" "$work/hana.html" && ! cmp -s "$page" "$work/taro.html"; then
  fail "the page is neither child's whole page ($(stat -c %s "$page") bytes)"
fi
leftover=$(find "$work/pages" -mindepth 1 ! -name report.html | wc -l)
[ "$leftover" = 0 ] || fail "$leftover files left beside the page"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "two reports at once: passed"
