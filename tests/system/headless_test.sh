#!/bin/bash
# The built kuku-headless program from the outside: its exit codes and messages, and a whole
# scripted run of the drill. Arguments: the build folder and the source folder.
set -u
build=$1
program="$build/kuku-headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE DESCRIPTION -- COMMAND...: runs the command, checks its exit code.
expect() {
  local want=$1 what=$2
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit code $got, expected $want"
    sed 's/^/  stderr: /' "$work/err"
    failures=$((failures + 1))
  fi
}

# contains FILE TEXT DESCRIPTION
contains() {
  if ! grep -qF -- "$2" "$1"; then
    echo "FAIL: $3: '$2' not in $1:"
    sed 's/^/  /' "$1"
    failures=$((failures + 1))
  fi
}

expect 0 "version" -- "$program" --version
contains "$work/out" "kuku " "the version"

expect 2 "no window in this build" -- "$program"
contains "$work/err" "no window" "the no-window message"

expect 2 "unknown option" -- "$program" --fast
contains "$work/err" "--fast" "the unknown option"

printf 'wait 1\n# a comment\n\njump 3\n' >"$work/bad.txt"
expect 2 "a bad script line" -- "$program" --headless --script "$work/bad.txt"
contains "$work/err" "bad.txt:4: unknown command 'jump'" "the bad line"

# A whole run: the menu, then its last item ends the drill through the closing screen.
mkdir "$work/drill"
cp "$build/pictures/kake.gra" "$work/drill/"
printf 'wait 4\nclick 456 296\nwait 3\n' >"$work/end.txt"
expect 0 "choosing the end on the menu" -- \
  "$program" --headless --script "$work/end.txt" --trace "$work/trace.txt" --dir "$work/drill"
contains "$work/trace.txt" " exit 0" "the traced end"
# The click comes at 4 s and the closing screen stays 2 s.
if [ "$(tail -n 1 "$work/trace.txt")" != "6.00 exit 0" ]; then
  echo "FAIL: the end is traced at the wrong time: $(tail -n 1 "$work/trace.txt")"
  failures=$((failures + 1))
fi

exit $((failures > 0))
