#!/bin/bash
# An import that cannot complete leaves the folder as it was: under a limit on the size of the
# files it writes (ulimit -f), and with a rename that fails midway (strace injects the error),
# the folder's files, their bytes and their times are as before and no temporary is left.
# And nothing waits on a named pipe: a pipe given as a record, among a class's records, or in
# the place of the kept language ends no command in a hang. Names shown on the terminal are
# escaped. Arguments: the build folder and the source folder.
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

# state FOLDER: each file's name, bytes and time of change.
state() {
  (cd "$1" && find . -mindepth 1 -printf '%P %T@ %s\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

header="time,set,round,question,fact,wrong,right,seconds"
# A record whose progress is later than the school's and whose log brings new lines.
mkdir -p "$work/home" "$work/school"
head -c 576 /dev/urandom >"$work/home/test.dat"
{
  echo "$header"
  for i in $(seq 100 199); do echo "2025-05-06T17:01:$((i % 60)),7,1,$i,7x8,0,1,2.0"; done
} >"$work/home/history.csv"
"$program" export --dir "$work/home" --out "$work/record.html" >/dev/null || fail "export failed"
head -c 576 /dev/zero >"$work/school/test.dat"
printf '%s\n2025-05-05T17:00:10,2,1,1,2x3,0,1,2.1\n' "$header" >"$work/school/history.csv"
touch -d '2 days ago' "$work/school/test.dat" "$work/school/history.csv"
cp -a "$work/school" "$work/school-before"
before=$(state "$work/school")

# Under a limit of 2 KiB a file: the united log (over 4 KiB) cannot be written.
out=$(bash -c 'ulimit -f 2 && exec "$@"' _ "$program" import "$work/record.html" \
  --dir "$work/school" 2>&1)
code=$?
[ "$code" = 1 ] || fail "under ulimit -f the import ended with $code: $out"
case $out in *"nothing was changed"*) ;; *) fail "under ulimit -f the import said: $out" ;; esac
[ "$(state "$work/school")" = "$before" ] || fail "under ulimit -f the folder changed"

# A rename that fails: the second (test.dat, after its backup) and the third (the log, after
# test.dat). Those placed before it are put back.
if command -v strace >/dev/null; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  for when in 1 2 3; do
    out=$(strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
      -e inject=rename,renameat,renameat2:error=EIO:when=$when \
      "$program" import "$work/record.html" --dir "$work/school" 2>&1)
    code=$?
    [ "$code" = 1 ] || fail "with rename $when failing the import ended with $code: $out"
    case $out in *"nothing was changed"*) ;; *) fail "with rename $when failing: $out" ;; esac
    [ "$(state "$work/school")" = "$before" ] || fail "with rename $when failing the folder changed"
  done
else
  fail "strace is needed (the Debian package strace)"
fi

# Without a limit it completes.
"$program" import "$work/record.html" --dir "$work/school" >/dev/null 2>&1 || fail "the import failed"
cmp -s "$work/school/test.dat" "$work/home/test.dat" || fail "the record's progress is not test.dat"
[ "$(find "$work/school" -name '*.new-*' | wc -l)" = 0 ] || fail "temporaries are left"

# Pipes: none of these may wait (timeout ends a hang with 124).
mkfifo "$work/pipe.html"
out=$(timeout 10 "$program" import "$work/pipe.html" --dir "$work/school" 2>&1)
code=$?
[ "$code" = 2 ] || fail "a pipe as the record: $code: $out"
case $out in *"is not a file"*) ;; *) fail "a pipe as the record: $out" ;; esac

mkdir "$work/class"
cp "$work/record.html" "$work/class/hana.html"
mkfifo "$work/class/pipe.html" "$work/class/$(printf 'x\033]2;owned\007')".html
out=$(timeout 10 "$program" report --class "$work/class" --out "$work/class.html" 2>&1)
code=$?
[ "$code" = 0 ] || fail "a pipe among the records: $code: $out"
case $out in *"pipe.html is not a file"*) ;; *) fail "a pipe among the records: $out" ;; esac
case $out in *$'\033'*) fail "a name's escape reached the terminal raw" ;; esac
case $out in *'x\x1b]2;owned\x07.html'*) ;; *) fail "the name is not shown escaped: $out" ;; esac
out=$(timeout 10 "$program" report --class "$work/class/pipe.html" --out "$work/class.html" 2>&1)
code=$?
[ "$code" = 0 ] || fail "a pipe as the only record: $code: $out"

mkfifo "$work/school/language"
cp "$build"/pictures/*.gra "$work/school/"
printf 'wait 3.5\nclick 456 296\nwait 3\n' >"$work/goodbye.txt"
for lang in "" "--lang en"; do
  # shellcheck disable=SC2086
  timeout 20 "$program" --headless --script "$work/goodbye.txt" --dir "$work/school" $lang \
    >/dev/null 2>"$work/drill.err"
  code=$?
  [ "$code" = 0 ] || fail "the drill ${lang:-without --lang} beside a pipe named language: $code"
done
timeout 10 "$program" report --dir "$work/school" --out "$work/report.html" >/dev/null 2>&1 ||
  fail "the report beside a pipe named language: $?"
timeout 10 "$program" export --dir "$work/school" --out "$work/again.html" >/dev/null 2>&1 ||
  fail "the export beside a pipe named language: $?"
[ -p "$work/school/language" ] || fail "the pipe named language was replaced"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "imports that fail, and pipes: passed"
