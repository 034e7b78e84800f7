#!/bin/bash
# Children's records imported into a folder while a drill plays a set there: each import takes
# turns with the drill's log lines and its save, so that the folder ends with every line of
# both logs and with the record's progress plus the set's own mistakes. strace slows the drill
# (each line it adds waits) and holds the import between its reading and its renames, where
# a line added without the folder's turn would be lost. Arguments: the build folder and the
# source folder.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
drill=""
trap '[ -n "$drill" ] && kill "$drill" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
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
# A sanitizer build's leak check cannot run under strace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The table of 2 played to its end: one wrong try on 2x2, which the second round asks again.
script="$work/set.txt"
sed -n '1,/^text result.txt/p' "$source/docs/scripts/result.txt" >"$script"
printf 'wait 1.5\nclick 256 120\nwait 10\n' >>"$script"

# mistakes FILE RECORD: the mistakes field of a record of test.dat.
mistakes() {
  od -An -t d2 -j $((($2 - 1) * 8 + 6)) -N 2 "$1" | tr -d ' '
}
# A progress file with mistakes on records 3 (2x3) and 5 (2x5), as a drill writes it.
progress() {
  python3 - "$1" <<'EOF'
import struct, sys
order = [2, 5, 3, 4, 6, 7, 8, 9]
mistakes = {3: 4, 5: 6}
with open(sys.argv[1], "wb") as out:
    for r in range(1, 73):
        out.write(struct.pack("<4h", order[(r - 1) // 9], (r - 1) % 9 + 1, 0, mistakes.get(r, 0)))
EOF
}

# The drill alone, for the lines it writes.
mkdir -p "$work/alone" "$work/home" "$work/school"
cp "$build"/pictures/*.gra "$work/alone/"
(cd "$work" && "$program" --headless --script "$script" --clock 36000 --dir alone >/dev/null 2>&1)
[ $? = 3 ] || fail "the set alone did not run to its end"
[ "$(mistakes "$work/alone/test.dat" 2)" = 1 ] || fail "the set alone did not save 2x2's mistake"
grep -v '^time,' "$work/alone/history.csv" | sort >"$work/drill-lines"
[ "$(wc -l <"$work/drill-lines")" = 12 ] || fail "the set alone wrote $(wc -l <"$work/drill-lines") lines"

# The record: progress saved now, and a log of another day.
progress "$work/home/test.dat"
printf 'time,set,round,question,fact,wrong,right,seconds\n2025-04-01T10:00:0%d,3,1,%d,3x%d,0,1,2.0\n' \
  1 1 1 2 2 2 3 3 3 >"$work/home/history.csv"
"$program" export --dir "$work/home" --out "$work/record.html" >/dev/null || fail "export failed"
grep -v '^time,' "$work/home/history.csv" | sort >"$work/record-lines"
# More records, of logs only, imported one after another while the set goes on.
for n in 1 2 3 4 5 6; do
  mkdir -p "$work/more$n"
  printf 'time,set,round,question,fact,wrong,right,seconds\n2025-04-0%dT09:00:00,4,1,1,4x%d,1,1,3.0\n' \
    "$((n + 1))" "$n" >"$work/more$n/history.csv"
  "$program" export --dir "$work/more$n" --out "$work/more$n.html" >/dev/null || fail "export $n failed"
  grep -v '^time,' "$work/more$n/history.csv" >>"$work/record-lines"
done
sort -o "$work/record-lines" "$work/record-lines"

# The school's folder: built-in progress saved an hour ago, so the record's is the later.
cp "$build"/pictures/*.gra "$work/school/"
python3 -c "
import struct
order = [2, 5, 3, 4, 6, 7, 8, 9]
open('$work/school/test.dat', 'wb').write(b''.join(
    struct.pack('<4h', order[(r - 1) // 9], (r - 1) % 9 + 1, 0, 0) for r in range(1, 73)))"
touch -d '1 hour ago' "$work/school/test.dat"

# Each line the drill adds waits 0.3 s (only a line's append reads with pread).
(cd "$work" && strace -f -o /dev/null -e trace=pread64 -e inject=pread64:delay_enter=300000 \
  "$program" --headless --script "$script" --clock 36000 --dir school \
  >"$work/drill.out" 2>"$work/drill.err") &
drill=$!
# The import starts once the set is under way: its records read, its first lines written.
for _ in $(seq 600); do
  written=$(grep -c '^20[0-9][0-9]-' "$work/school/history.csv" 2>/dev/null)
  [ "${written:-0}" -ge 2 ] && break
  sleep 0.05
done
# Each of the import's renames waits 1.5 s, with the united log already read.
strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:delay_enter=1500000 \
  "$program" import "$work/record.html" --dir "$work/school" >"$work/import.out" 2>"$work/import.err" ||
  fail "the import failed: $(cat "$work/import.err")"
for n in 1 2 3 4 5 6; do
  "$program" import "$work/more$n.html" --dir "$work/school" >/dev/null 2>"$work/import.err" ||
    fail "import $n failed: $(cat "$work/import.err")"
  sleep 0.2
done
wait "$drill"
drill_code=$?
drill=""
# The script ends at the menu, after the set (3: the script was used up).
[ "$drill_code" = 3 ] || fail "the drill ended with $drill_code: $(cat "$work/drill.err")"

grep -v '^time,' "$work/school/history.csv" | sort >"$work/school-lines"
lost=$(sort -u "$work/drill-lines" "$work/record-lines" | comm -23 - "$work/school-lines" | wc -l)
[ "$lost" = 0 ] || fail "$lost lines of the drill or the record are not in the log"
twice=$(uniq -d "$work/school-lines" | wc -l)
[ "$twice" = 0 ] || fail "$twice lines are in the log twice"
for check in "2 1 the set's mistake on 2x2" "3 4 the record's mistakes on 2x3" \
  "5 6 the record's mistakes on 2x5"; do
  read -r record want what <<<"$check"
  got=$(mistakes "$work/school/test.dat" "$record")
  [ "$got" = "$want" ] || fail "$what: test.dat holds $got, not $want"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "an import beside a drill: passed"
