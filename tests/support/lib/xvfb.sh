# A virtual X server of the test's own, sourced by the tests that show a real window.
# start_xvfb WORK WxHxD: starts Xvfb on a display it picks itself (it names the display on the
# descriptor it is given, -displayfd), exports DISPLAY and sets xvfb_pid; calls the test's
# fail with the server's messages if it does not start. stop_xvfb ends it by its PID.
# shellcheck shell=bash

xvfb_pid=""

start_xvfb() {  # start_xvfb WORK SCREEN
  local work=$1 screen=$2
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  # A deadline for a server that never comes up; a busy machine may take many seconds.
  for _ in $(seq 600); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || fail "the virtual X server did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
}

stop_xvfb() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}
