#!/usr/bin/env bash
# Two `make install`s from one build tree at the same moment take turns with the build folder
# (tools/in-turn): both install whole, rounds on end. And the turn itself: two commands in one
# folder's turn never overlap, and a make within a make's turn does not wait for itself.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
source=$(cd "${2:?source folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each holds a mark in the folder for a moment; a second holder at once could not make it.
turns="$work/turns"
for n in 1 2 3; do
  "$source/tools/in-turn" "$turns" bash -c 'mkdir "$0/held" && sleep 0.5 && rmdir "$0/held"' \
    "$turns" 2>"$work/turn-$n.err" &
done
for n in 1 2 3; do
  wait -n || fail "a command in the turn overlapped another: $(cat "$work"/turn-*.err)"
done
timeout 10 "$source/tools/in-turn" "$turns" "$source/tools/in-turn" "$turns" true ||
  fail "a turn within the turn waited for itself"

for round in 1 2 3; do
  pids=()
  for side in a b; do
    make -C "$source" install BUILD="$build" JOBS=2 PREFIX=/usr/local \
      DESTDIR="$work/stage-$round-$side" LOGS="$work/logs-$round-$side" \
      >"$work/$round-$side.out" 2>&1 &
    pids+=($!)
  done
  for side in 0 1; do
    wait "${pids[$side]}" || fail "round $round: an install failed: $(tail -5 "$work/$round-$([ $side = 0 ] && echo a || echo b).out")"
  done
  for side in a b; do
    [ -x "$work/stage-$round-$side/usr/local/games/kuku" ] ||
      fail "round $round: install $side left no program"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "two installs at once: passed"
