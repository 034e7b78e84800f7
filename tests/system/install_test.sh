#!/usr/bin/env bash
# tools/install-kuku, as `make install` runs it: everything under DESTDIR/PREFIX, the menu
# entry naming the installed program (quoted where the path has a space), a relative DESTDIR
# taken from the current folder, installs side by side each with its own menu entry, and a
# PREFIX or DESTDIR that is not a plain absolute folder refused with exit code 2 before
# anything is written.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
source=$(cd "${2:?source folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KUKU_LOG_DIR="$work/logs"
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
install_kuku() {  # install_kuku PREFIX DESTDIR: the exit code in $code
  code=0
  PREFIX=$1 DESTDIR=$2 "$source/tools/install-kuku" "$build" >"$work/out" 2>"$work/err" || code=$?
}

stage="$work/stage"
install_kuku "/opt/kuku games" "$stage"
[[ $code == 0 ]] || fail "installing under '/opt/kuku games': exit code $code: $(cat "$work/err")"
root="$stage/opt/kuku games"
for file in games/kuku share/kuku/pictures/kake.gra share/applications/kuku.desktop \
  share/icons/hicolor/48x48/apps/kuku.png share/metainfo/org.kuku_drill.kuku.metainfo.xml \
  share/man/man6/kuku.6; do
  [[ -s "$root/$file" ]] || fail "$file is not installed"
done
entry="$root/share/applications/kuku.desktop"
grep -qxF 'Exec="/opt/kuku games/games/kuku"' "$entry" || fail "the Exec line is $(grep Exec "$entry")"
# The entry's action starts with today's practice.
sed -n '/^\[Desktop Action today\]/,$p' "$entry" | grep -qxF 'Exec="/opt/kuku games/games/kuku" --today' ||
  fail "the entry offers no action for today's practice"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
fi
# The installed tree runs from where it lies.
"$root/games/kuku" --version >/dev/null || fail "the installed program does not run"

# A relative DESTDIR is taken from the folder make runs in.
install_kuku /usr/local "relative stage"
[[ $code == 0 ]] || fail "installing under the relative DESTDIR 'relative stage': exit code $code: $(cat "$work/err")"
[[ -x "$work/relative stage/usr/local/games/kuku" ]] || fail "DESTDIR='relative stage' did not install under ./relative stage"
grep -qxF 'Exec=/usr/local/games/kuku' "$work/relative stage/usr/local/share/applications/kuku.desktop" ||
  fail "under a relative DESTDIR the Exec line is not the installed program's"

# Installs from one build tree side by side, eight at a time, three times over: each gets its
# own menu entry, whole, naming its own program (a shared one is torn or another's).
for round in 1 2 3; do
  pids=()
  for n in 1 2 3 4 5 6 7 8; do
    PREFIX="/opt/side$n" DESTDIR="$work/side$round-$n" "$source/tools/install-kuku" "$build" \
      >"$work/side$n.out" 2>&1 &
    pids+=($!)
  done
  for n in 1 2 3 4 5 6 7 8; do
    wait "${pids[$((n - 1))]}" || fail "install $n side by side: $(cat "$work/side$n.out")"
    entry="$work/side$round-$n/opt/side$n/share/applications/kuku.desktop"
    # The entry's own line, then its action's (today's practice).
    [[ "$(grep '^Exec=' "$entry")" == "Exec=/opt/side$n/games/kuku"$'\n'"Exec=/opt/side$n/games/kuku --today" ]] ||
      fail "install $n side by side: the entry's Exec line is '$(grep '^Exec=' "$entry")'"
    cmp -s <(grep -v '^Exec=' "$entry") <(grep -v '^Exec=' "$source/packaging/kuku.desktop.in") ||
      fail "install $n side by side: the entry is not the whole menu entry"
  done
done

for prefix in "relative/prefix" '/opt/a"b' '/opt/$(touch x)' "/opt/new
line" "/opt/tab	bed"; do
  install_kuku "$prefix" "$work/refused"
  [[ $code == 2 ]] || fail "PREFIX '$prefix': exit code $code, not 2"
  grep -q "PREFIX" "$work/err" || fail "PREFIX '$prefix': the message does not name PREFIX"
done
install_kuku /usr "$work/bad\`dest"
[[ $code == 2 ]] || fail "a DESTDIR with a backquote: exit code $code, not 2"
[[ ! -e "$work/refused" && ! -e "$work/bad\`dest" ]] || fail "a refused install wrote something"
[[ ! -e "$work/x" ]] || fail "a PREFIX ran a command"

exit $((failures > 0))
