# Waiting on a state rather than for a time, sourced by the tests that drive a real window.
# shellcheck shell=bash

# await SECONDS COMMAND...: runs the command until it succeeds; fails (returns 1) once the
# seconds have passed. The seconds only bound a hang: a busy machine may take long, and a
# test passes whenever the state comes.
await() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
