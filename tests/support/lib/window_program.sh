# The window program a test runs, sourced after lib/xvfb.sh once $work is made: its process
# ($kuku_pid, empty while none runs), whether it still runs, and the exit trap that ends it,
# the X server and the test's folder.
# shellcheck shell=bash

: "${work:?a test sources this once it has made its folder, \$work}"
kuku_pid=""
# A program that has ended stays a zombie until it is waited for, and kill -0 still finds it.
running() {
  local state
  state=$(awk '{print $3}' "/proc/$kuku_pid/stat" 2>/dev/null) || return 1
  [[ -n "$state" && "$state" != Z ]]
}
cleanup() {
  [[ -n "$kuku_pid" ]] && kill "$kuku_pid" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
