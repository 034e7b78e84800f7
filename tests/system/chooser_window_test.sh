#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The chooser of children in the real window under a virtual X server, driven with xdotool's
# keys as a child at the keyboard would: with children's folders and no --child, the chooser
# comes first; the name chosen is the folder the drill runs in (the language chosen on the
# command line is kept there, and only there); "＋" with a name typed makes that child's
# folder; Escape on the chooser ends the program with 0.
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
  if [[ -n "${work:-}" && -s "$work/stderr" ]]; then
    echo "--- the program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

[[ -x "$kuku" ]] || fail "$kuku is missing: this build has no window program (KUKU_WINDOW=OFF)"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install the Debian packages xvfb and xdotool"
done

work=$(mktemp -d)
# shellcheck source=../support/lib/window_program.sh
source "$here/../support/lib/window_program.sh"
printf 'leak:libdbus-1.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leaks.supp"

children="$work/data/kuku/children"
mkdir -p "$children/aki" "$children/hana"
export XDG_DATA_HOME="$work/data"

start_xvfb "$work" 1024x768x24

# Starts the program; returns once its first frame, the chooser, is shown.
start() {
  : >"$work/stderr"
  KUKU_BENCH=1 SDL_AUDIODRIVER=dummy "$kuku" --window --lang en "$@" \
    >"$work/stdout" 2>"$work/stderr" &
  kuku_pid=$!
  shown_first() {
    grep -q "first frame" "$work/stderr" && return
    running || fail "the program ended before it showed a frame"
    return 1
  }
  await 120 shown_first || fail "no frame shown within 120 seconds"
  window=""
  named() { window=$(xdotool search --name '^kuku$' 2>/dev/null | head -1) && [[ -n "$window" ]]; }
  await 60 named || fail "no window named kuku"
}
keys() { xdotool key --window "$window" --delay 150 "$@"; }
await_end() {
  ended() { ! running; }
  await 120 ended || fail "the program did not end: $1"
  wait "$kuku_pid"
  code=$?
  kuku_pid=""
}
kept_in() {  # kept_in FOLDER: the language the folder keeps
  [[ -f "$1/language" ]] && [[ "$(cat "$1/language")" == en ]]
}

# The cursor stands on the first name; Right goes to the second, Enter chooses it.
start
keys Right Return
await 60 kept_in "$children/hana" || fail "choosing hana did not run the drill in hana's folder"
[[ ! -e "$children/aki/language" ]] || fail "aki's folder was used too"
[[ -f "$children/hana/kake.gra" ]] || fail "hana's folder did not get the pictures"
kill -TERM "$kuku_pid"
await_end "after the quit request"

# "＋" is below the first name: a name typed there is a new child's folder.
start
keys Down Return
sleep 0.5
xdotool type --window "$window" --delay 120 "kai"
keys Return
await 60 kept_in "$children/kai" || fail "the name typed after ＋ did not make kai's folder"
kill -TERM "$kuku_pid"
await_end "after the quit request"

# Escape on the chooser ends the program, and no folder is used.
rm -f "$children"/*/language
start
keys Escape 2>/dev/null  # the window may be gone before the key is let go
await_end "after Escape on the chooser"
[[ "$code" == 0 ]] || fail "Escape on the chooser ended the program with $code, not 0"
[[ -z "$(ls "$children"/*/language 2>/dev/null)" ]] || fail "a folder was used after Escape"

echo "the chooser chose hana's folder, made kai's, and Escape ended it with 0"
