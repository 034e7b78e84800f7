#!/usr/bin/env bash
# The set-up tools as make runs them, with apt, dpkg and sudo played by stand-ins: the progress
# line tools/quietly shows under a step (a build's percentage, n of N tests, apt's percentage)
# and the whole log it keeps; tools/install-packages saying how many packages apt installs and
# how much it downloads before it installs, asking once for a package two lists name, showing
# the end of apt's log when apt fails, printing the command when it may not install, and asking
# sudo for the password at a terminal (a pseudo-terminal here); and each make ...-deps target
# asking for its own step's packages.
# $1: the build folder (unused), $2: the source folder.
set -uo pipefail

source=$(cd "${2:?source folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_in() {  # expect_in FILE TEXT WHAT
  grep -qF -- "$2" "$1" || fail "$3: no '$2' in: $(cat "$1")"
}

# --- The progress line: each stage of a made-up step waits until the line has told it.
cat >"$work/step" <<'EOF'
out=$1
stage() {
  echo "$1"
  for _ in $(seq 600); do
    grep -qF -- "$2" "$out" && return
    sleep 0.1
  done
  echo "never shown: $2"
  exit 9
}
stage "[ 40%] Building CXX object a.o" "40%, "
stage "  3/7 Test  #5: some_test ....   Passed" "3 of 7 tests, "
stage "pmstatus:libfoo:62.5:Unpacking libfoo" "installing 62%"
echo "a.cpp:1: warning: unused variable"
exit 3
EOF
KUKU_PROGRESS_EVERY=1 "$source/tools/quietly" "$work/step.log" "a step" \
  bash "$work/step" "$work/quietly.out" >"$work/quietly.out" 2>&1
code=$?
[[ $code == 3 ]] || fail "quietly: exit code $code, not the step's 3"
expect_in "$work/quietly.out" "40%, " "quietly, a build"
expect_in "$work/quietly.out" "3 of 7 tests, " "quietly, the tests"
expect_in "$work/quietly.out" "installing 62%" "quietly, apt"
expect_in "$work/quietly.out" "1 compiler warnings" "quietly, the warnings"
expect_in "$work/quietly.out" "a step failed (exit code 3)" "quietly, the failure"
! grep -q 'never shown' "$work/step.log" || fail "quietly: a stage was never shown: $(cat "$work/quietly.out")"
! grep -q 'pmstatus' "$work/quietly.out" || fail "quietly shows apt's status lines: $(cat "$work/quietly.out")"
for line in "[ 40%] Building CXX object a.o" "pmstatus:libfoo:62.5:Unpacking libfoo" "warning: unused"; do
  expect_in "$work/step.log" "$line" "quietly's log"
done

# --- A failed step whose tests report in TAP: the failed subtest is shown, with its error,
# though fifty lines of later passes push it out of the log's end.
cat >"$work/tap" <<'EOF'
echo "# Subtest: the store"
echo "    not ok 3 - keeps both sets"
echo "      ---"
echo "      error: 'the second set was lost'"
echo "      ..."
for i in $(seq 50); do echo "ok $i - later"; done
exit 8
EOF
"$source/tools/quietly" "$work/tap.log" "the tap step" bash "$work/tap" >"$work/tap.out" 2>&1
expect_in "$work/tap.out" "not ok 3 - keeps both sets" "quietly, a failed subtest"
expect_in "$work/tap.out" "the second set was lost" "quietly, a failed subtest's error"
expect_in "$work/tap.out" "ok 50 - later" "quietly, the log's end"

# --- A step that counts its own progress: the lines matching an extended regular expression,
# with alternatives and classes, as npm's fetches are counted.
cat >"$work/fetches" <<'EOF'
out=$1
fetched() {
  echo "$1"
  echo "npm http fetch GET 304 https://registry.example/$2 3ms (cache revalidated)"
  for _ in $(seq 600); do
    grep -qF -- "$3" "$out" && return
    sleep 0.1
  done
  echo "never shown: $3"
  exit 9
}
fetched "npm http fetch GET 200 https://registry.example/a/-/a-1.0.0.tgz 12ms" a "1 of 3, "
fetched "npm http fetch HEAD 200 https://registry.example/b/-/b-2.1.0.tgz 8ms" b "2 of 3, "
EOF
KUKU_PROGRESS_EVERY=1 "$source/tools/quietly" --no-warnings \
  --steps 'http fetch (GET|HEAD) [0-9]+ [^ ]+\.tgz' 3 "$work/fetches.log" "fetching" \
  bash "$work/fetches" "$work/fetches.out" >"$work/fetches.out" 2>&1 ||
  fail "quietly --steps: $(grep 'never shown' "$work/fetches.log") in: $(cat "$work/fetches.out")"

# --- Installing packages, with stand-ins for the tools it runs.
bin="$work/bin"
mkdir -p "$bin"
cat >"$bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[[ "${!#}" == present ]] && printf 'install ok installed' && exit 0
exit 1
EOF
cat >"$bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_APT_CALLS"
case " $* " in
  *" update "*) echo "Get:1 http://deb.example bookworm InRelease" ;;
  *" --assume-no "*)
    printf '%s\n' "0 upgraded, 3 newly installed, 0 to remove and 0 not upgraded." \
      "Need to get 12.5 MB of archives." \
      "After this operation, 40.1 MB of additional disk space will be used." "Abort."
    exit 1 ;;
  *)
    echo "pmstatus:missing1:50:Unpacking missing1"
    if [[ -n "${FAKE_APT_FAILS:-}" ]]; then
      echo "E: Unable to fetch some archives"
      exit 100
    fi
    echo "Setting up missing1" ;;
esac
EOF
printf '#!/bin/sh\necho "${FAKE_UID:-0}"\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/sudo"
chmod +x "$bin"/*
install_packages() {  # the output in $work/packages.out, the exit code in $code
  code=0
  PATH="$bin:$PATH" KUKU_LOG_DIR="$work/logs" FAKE_APT_CALLS="$work/apt-calls" \
    "$source/tools/install-packages" "$@" >"$work/packages.out" 2>&1 </dev/null || code=$?
}

install_packages present missing1 missing2 missing1
[[ $code == 0 ]] || fail "install-packages: exit code $code: $(cat "$work/packages.out")"
expect_in "$work/packages.out" "needs 2 Debian packages that are missing: missing1 missing2" "the missing packages"
expect_in "$work/packages.out" "apt installs 3 Debian packages: 12.5 MB to download, 40.1 MB on disk" "apt's summary"
summary_line=$(grep -n "apt installs 3" "$work/packages.out" | cut -d: -f1)
install_line=$(grep -n "== installing 3 Debian packages" "$work/packages.out" | cut -d: -f1)
[[ -n "$summary_line" && -n "$install_line" && $summary_line -lt $install_line ]] ||
  fail "the summary does not come before the install: $(cat "$work/packages.out")"
grep -qx -- "-y -q -o DPkg::Lock::Timeout=600 -o APT::Status-Fd=1 missing1 missing2" <(sed -n 's/^install //p' "$work/apt-calls") ||
  fail "apt was asked to install: $(grep -v -e update -e assume-no "$work/apt-calls")"
expect_in "$work/logs/packages.log" "Get:1 http://deb.example" "the packages log, the update"
expect_in "$work/logs/packages.log" "Setting up missing1" "the packages log, the install"

: >"$work/apt-calls"
install_packages present
[[ $code == 0 && ! -s "$work/packages.out" && ! -s "$work/apt-calls" ]] ||
  fail "with nothing missing: exit code $code, output '$(cat "$work/packages.out")', apt '$(cat "$work/apt-calls")'"

FAKE_APT_FAILS=1 install_packages missing1
[[ $code != 0 ]] || fail "a failed apt is reported as success"
expect_in "$work/packages.out" "E: Unable to fetch some archives" "a failed apt's log end"
expect_in "$work/packages.out" "failed" "a failed apt"

: >"$work/apt-calls"
FAKE_UID=1000 install_packages missing1 missing2
[[ $code == 1 ]] || fail "without the rights to install: exit code $code, not 1"
expect_in "$work/packages.out" "sudo apt-get install missing1 missing2" "without the rights to install"
[[ ! -s "$work/apt-calls" ]] || fail "without the rights to install, apt ran: $(cat "$work/apt-calls")"

# --- At a terminal, sudo asks for the password once (sudo -v) and the install goes on through
# it: run under a pseudo-terminal, with a sudo that has no password kept and that notes what it
# is asked and whether a terminal was there to ask on.
cat >"$bin/sudo" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_SUDO_CALLS"
case "$1" in
  -n) exit 1 ;;
  -v) { : </dev/tty; } 2>/dev/null || exit 1
      echo "asked at a terminal" >>"$FAKE_SUDO_CALLS"
      exit 0 ;;
esac
exec "$@"
EOF
: >"$work/apt-calls"
: >"$work/sudo-calls"
cat >"$work/at-terminal" <<EOF
PATH='$bin':\$PATH KUKU_LOG_DIR='$work/logs' FAKE_APT_CALLS='$work/apt-calls' \\
  FAKE_SUDO_CALLS='$work/sudo-calls' FAKE_UID=1000 '$source/tools/install-packages' missing1 present
EOF
script -qec "bash '$work/at-terminal'" /dev/null </dev/null >"$work/packages.out" 2>&1
code=$?
[[ $code == 0 ]] || fail "install-packages at a terminal: exit code $code: $(cat "$work/packages.out")"
expect_in "$work/packages.out" "sudo asks for your password" "install-packages at a terminal"
expect_in "$work/sudo-calls" "asked at a terminal" "sudo -v at a terminal"
grep -q -- "apt-get install -y .* missing1$" "$work/sudo-calls" ||
  fail "at a terminal, the install did not go through sudo: $(cat "$work/sudo-calls")"
grep -q -- "^install -y .* missing1$" "$work/apt-calls" ||
  fail "at a terminal, apt was asked: $(cat "$work/apt-calls")"

# --- Each make ...-deps target asks for the packages of its own step: on a machine that lacks
# one package of each list, each target names exactly those of its lists.
cat >"$bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[[ " $FAKE_MISSING " == *" ${!#} "* ]] && exit 1
printf 'install ok installed'
EOF
# One of each list: the build's, the check's, the tests', packaging's, the page's, the browsers'.
missing="cmake libgtest-dev strace xdotool lintian emscripten chromium webkit2gtk-driver"
deps_cases=(
  "deps|cmake"
  "check-deps|cmake libgtest-dev strace"
  "test-deps|cmake libgtest-dev strace xdotool lintian"
  "all-test-deps|cmake libgtest-dev strace xdotool lintian emscripten chromium webkit2gtk-driver"
  "browser-test-deps|chromium webkit2gtk-driver"
)
sorted() { tr ' ' '\n' <<<"$*" | sed '/^$/d' | sort | tr '\n' ' '; }
# make_deps NAME TARGET MISSING: make's output in $work/NAME.out, apt's calls in $work/NAME.apt,
# its exit code in $work/NAME.code. The cases run side by side: each install waits on a second.
make_deps() {
  : >"$work/$1.apt"
  # The browser tests' node modules are taken as installed: npm stays out of it.
  PATH="$bin:$PATH" FAKE_APT_CALLS="$work/$1.apt" FAKE_MISSING="$3" FAKE_UID=0 \
    make -C "$source" LOGS="$work/$1-logs" -o tests/hosts/web/node_modules/.package-lock.json \
    "$2" >"$work/$1.out" 2>&1 </dev/null
  echo $? >"$work/$1.code"
}
for case_ in "${deps_cases[@]}"; do
  make_deps "${case_%%|*}" "${case_%%|*}" "$missing" &
done
# The everyday check's machine, which lacks only GoogleTest and strace.
make_deps everyday check-deps "libgtest-dev libgmock-dev strace" &
wait
for case_ in "${deps_cases[@]}"; do
  target=${case_%%|*}
  [[ $(cat "$work/$target.code") == 0 ]] || fail "make $target: $(cat "$work/$target.out")"
  asked=$(sed -n 's/^install -y -q -o DPkg::Lock::Timeout=600 -o APT::Status-Fd=1 //p' "$work/$target.apt")
  [[ "$(sorted "$asked")" == "$(sorted "${case_#*|}")" ]] ||
    fail "make $target asked for '$asked', not '${case_#*|}'"
done
expect_in "$work/everyday.out" "needs 3 Debian packages that are missing: libgtest-dev libgmock-dev strace" \
  "make check-deps"
grep -q -- " libgtest-dev libgmock-dev strace$" <(grep '^install ' "$work/everyday.apt") ||
  fail "make check-deps asked apt for: $(cat "$work/everyday.apt")"

exit $((failures > 0))
