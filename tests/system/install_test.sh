#!/usr/bin/env bash
# tools/install-kuku, as `make install` runs it: everything under DESTDIR/PREFIX, the menu
# entry naming the installed program (quoted where the path has a space), and a PREFIX or
# DESTDIR that is not a plain absolute folder refused with exit code 2 before anything is
# written.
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
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
fi
# The installed tree runs from where it lies.
"$root/games/kuku" --version >/dev/null || fail "the installed program does not run"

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
