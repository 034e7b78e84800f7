#!/bin/bash
# The drill in a folder it may read but not write: the practice log is not kept, and the
# drill runs on exactly as in a folder it may write. Run as root, the read-only run is made as
# the user nobody, since root may write anywhere. Arguments: the build folder and the source
# folder.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
chmod 755 "$work"
# The program and its script are copied beside the runs: the user nobody may not be able to
# reach the build folder itself (a checkout under a private folder).
program="$work/kuku-headless"
script="$work/result.txt"
cp "$build/kuku-headless" "$program"
cp "$source/docs/scripts/result.txt" "$script"
chmod 755 "$program"
chmod 644 "$script"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME: the drill in $work/NAME/dir, its trace, text and stderr in $work/NAME/out.
run() {
  local name=$1
  shift
  mkdir -p "$work/$name/dir" "$work/$name/out"
  cp "$build"/pictures/*.gra "$work/$name/dir/"
  # A progress file the drill may read and write in place, beside pictures it may only read.
  head -c 576 /dev/zero >"$work/$name/dir/test.dat"
  chmod 666 "$work/$name/dir/test.dat"
  chmod 777 "$work/$name/out"
  if [ "$name" = readonly ]; then chmod 555 "$work/$name/dir"; fi
  (cd "$work/$name/out" && "$@" "$program" --headless --script "$script" --trace trace.txt \
    --dir "$work/$name/dir" 2>stderr)
  echo $? >"$work/$name/out/code"
}

as_reader=()
if [ "$(id -u)" = 0 ]; then
  as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

run writable
run readonly "${as_reader[@]}"

[ "$(cat "$work/writable/out/code")" = 0 ] || fail "the drill in a writable folder did not end with 0"
[ -s "$work/writable/dir/history.csv" ] || fail "no practice log in a writable folder"
[ ! -e "$work/readonly/dir/history.csv" ] || fail "a practice log in a read-only folder"
for file in code trace.txt result.txt result.png; do
  cmp -s "$work/writable/out/$file" "$work/readonly/out/$file" ||
    fail "$file differs between the writable and the read-only folder"
done
said=$(grep -c "the practice log is not being kept" "$work/readonly/out/stderr")
[ "$said" = 1 ] || fail "the read-only run said $said times that the log is not kept"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "practice log in a read-only folder: passed"
