#!/bin/bash
# The drill and the report under a limit on the size of the files they write (ulimit -f): a
# log that may not grow is said once not to be kept and the drill plays on as ever; a progress
# file that cannot be saved ends the run with the error of a full disk, the old file whole; a
# page that cannot be written is a failure said in words. Nothing ends with a signal.
# Arguments: the build folder and the source folder.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
program="$build/kuku-headless"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The table of 2 played to its end (two rounds, the second asking the one problem left), then
# goodbye; no snapshots or text dumps, which would be files over the limit too.
script="$work/script.txt"
grep -v '^\(snap\|text\|key esc$\)' "$source/docs/scripts/result.txt" >"$script"
printf 'click 256 120\nwait 6\nclick 456 296\nwait 3\n' >>"$script"

# limited BLOCKS ERRORS COMMAND...: COMMAND under `ulimit -f BLOCKS` (of 1024 bytes), its
# standard error through a pipe into the file ERRORS (a file would be under the limit too).
limited() {
  local blocks=$1 errors=$2
  shift 2
  bash -c 'ulimit -f "$0" && exec "$@"' "$blocks" "$@" 2>&1 >/dev/null | cat >"$errors"
  return "${PIPESTATUS[0]}"
}

# run NAME BLOCKS [TRACE]: the drill in $work/NAME/dir under the limit, its exit code, stderr
# and trace in $work/NAME.
run() {
  local name=$1 blocks=$2 trace=()
  [ $# -gt 2 ] && trace=(--trace "$work/$name/trace.txt")
  limited "$blocks" "$work/$name/stderr" "$program" --headless --script "$script" "${trace[@]}" \
    --dir "$work/$name/dir"
  echo $? >"$work/$name/code"
}

for name in free log_full no_room; do
  mkdir -p "$work/$name/dir"
  cp "$build"/pictures/*.gra "$work/$name/dir/"
done
run free unlimited trace
[ "$(cat "$work/free/code")" = 0 ] || fail "the run without a limit ended with $(cat "$work/free/code")"
[ -s "$work/free/dir/test.dat" ] || fail "the run without a limit saved no progress"

# A log of 1.9 KB already there, a limit of 1 KiB: the progress file (72 bytes) still fits.
for _ in 1 2 3 4 5; do cat "$work/free/dir/history.csv"; done | head -c 1900 >"$work/log_full/dir/history.csv"
cp "$work/log_full/dir/history.csv" "$work/log_full/old-log"
run log_full 1 trace
[ "$(cat "$work/log_full/code")" = 0 ] || fail "a log over the limit ended the run with $(cat "$work/log_full/code")"
cmp -s "$work/free/trace.txt" "$work/log_full/trace.txt" || fail "a log over the limit changed the trace"
cmp -s "$work/log_full/old-log" "$work/log_full/dir/history.csv" || fail "the log over the limit changed"
cmp -s "$work/free/dir/test.dat" "$work/log_full/dir/test.dat" || fail "a log over the limit changed the progress saved"
said=$(grep -c "the practice log is not being kept: history.csv: File too large" "$work/log_full/stderr")
[ "$said" = 1 ] || fail "a log over the limit was said $said times not to be kept"

# No file may grow at all: the old progress file stays whole.
head -c 576 /dev/zero | tr '\0' '\1' >"$work/no_room/dir/test.dat"
cp "$work/no_room/dir/test.dat" "$work/no_room/old-test.dat"
run no_room 0
[ "$(cat "$work/no_room/code")" = 1 ] || fail "a progress file over the limit ended the run with $(cat "$work/no_room/code")"
grep -q "ディスクに書き込むスペースがありません" "$work/no_room/stderr" || fail "no full disk said: $(cat "$work/no_room/stderr")"
cmp -s "$work/no_room/old-test.dat" "$work/no_room/dir/test.dat" || fail "the old progress file was not kept whole"
leftover=$(find "$work/no_room/dir" -name 'test.dat.new-*' | wc -l)
[ "$leftover" = 0 ] || fail "$leftover temporaries left by the save that failed"

# The report's page may not be written either.
limited 0 "$work/report.err" "$program" report --dir "$work/free/dir" --out "$work/page.html"
code=$?
[ "$code" = 1 ] || fail "a page over the limit ended the report with $code"
grep -q "cannot write $work/page.html: File too large" "$work/report.err" || fail "the report said: $(cat "$work/report.err")"
[ ! -e "$work/page.html" ] || fail "a page over the limit was left"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "files over the size limit: passed"
