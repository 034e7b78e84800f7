#!/usr/bin/env bash
# The Debian package as a user gets it: built by tools/make-deb, checked by lintian,
# desktop-file-validate and appstreamcli, unpacked into a fresh root, and the installed
# program run there with an empty home folder: it makes its data folder, copies its pictures
# in, and writes the progress file of a finished set. The installed program finds its
# pictures from its own place, so the unpacked tree works where it lies.
# $1: the build folder, $2: the source folder.
set -uo pipefail

build=${1:?build folder}
source=${2:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing: install the Debian packages dpkg-dev lintian desktop-file-utils appstream"
    exit 1
  }
done

package=$("$source/tools/make-deb" "$build" "$work" 2>"$work/make-deb.err") || {
  echo "FAIL: tools/make-deb failed:"
  cat "$work/make-deb.err"
  exit 1
}
[[ "$package" == "$work/kuku_"*"_$(dpkg --print-architecture).deb" ]] || fail "the package is $package"

# The checks a distribution makes.
lintian --fail-on error "$package" >"$work/lintian.txt" 2>&1 || {
  fail "lintian:"
  cat "$work/lintian.txt"
}
depends=$(dpkg-deb -f "$package" Depends)
for library in libsdl2 libpng16 libunistring; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg -x "$package" "$root"
for file in usr/games/kuku usr/share/applications/kuku.desktop \
  usr/share/icons/hicolor/48x48/apps/kuku.png usr/share/icons/hicolor/256x256/apps/kuku.png \
  usr/share/icons/hicolor/scalable/apps/kuku.svg usr/share/man/man6/kuku.6.gz \
  usr/share/metainfo/org.kuku_drill.kuku.metainfo.xml usr/share/kuku/pictures/ringo.gra; do
  [[ -s "$root/$file" ]] || fail "the package lacks $file"
done
desktop-file-validate "$root/usr/share/applications/kuku.desktop" >"$work/desktop.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.txt")"
grep -qx 'Exec=/usr/games/kuku' "$root/usr/share/applications/kuku.desktop" ||
  fail "the menu entry does not start /usr/games/kuku"
# The tree's metainfo with the desktop entry and icons it names; no network.
appstreamcli validate-tree --no-net "$root" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream.txt")"

# One version everywhere a user reads it: the changelog's newest entry, the package, the
# program, the metainfo's newest release and the manual page's title line.
version=$(sed -n '1s/^kuku (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
[[ -n "$version" ]] || fail "the changelog's first line names no version"
seen=("package $(dpkg-deb -f "$package" Version)"
  "program $("$root/usr/games/kuku" --version | sed 's/^kuku //')"
  "metainfo $(grep -o -m 1 '<release version="[^"]*"' "$root/usr/share/metainfo/org.kuku_drill.kuku.metainfo.xml" |
    sed 's/.*"\(.*\)"/\1/')"
  "manual $(zcat "$root/usr/share/man/man6/kuku.6.gz" | sed -n 's/^\.TH KUKU 6 "[^"]*" "kuku \([^"]*\)".*/\1/p')")
for where in "${seen[@]}"; do
  [[ "${where#* }" == "$version" ]] || fail "the ${where%% *}'s version is '${where#* }', not the changelog's $version"
done
[[ $(grep -c '<release ' "$root/usr/share/metainfo/org.kuku_drill.kuku.metainfo.xml") == \
  $(grep -c '^kuku (' "$source/packaging/changelog") ]] || fail "the metainfo lists not every release of the changelog"

# A set of the table of 2 played through, all right at the first try, then the end. With
# --clock 36000 the questions come as 2x1, 2x3, 2x4, 2x5, 2x2, 2x8, 2x9, 2x6, 2x7.
cat >"$work/set.txt" <<'EOF'
wait 3.5
click 296 40
wait 0.5
click 160 120
wait 1.5
click 352 120
wait 1.5
click 448 120
wait 1.5
click 544 120
wait 1.5
click 256 120
wait 1.5
click 352 152
wait 1.5
click 448 152
wait 1.5
click 160 152
wait 1.5
click 256 152
wait 12
click 456 296
wait 3
EOF
# run HOME ARGUMENTS...: the installed program with nothing of this machine's environment
# but its PATH.
run() {
  local home=$1
  shift
  (cd "$work" && env -i PATH="$PATH" HOME="$home" "$root/usr/games/kuku" --headless \
    --script "$work/set.txt" --clock 36000 "$@" >"$work/out" 2>"$work/err")
}

home="$work/home"
mkdir "$home"
run "$home" || fail "the installed program ended with exit code $?: $(cat "$work/err")"
data="$home/.local/share/kuku"
for picture in "$root"/usr/share/kuku/pictures/*.gra; do
  cmp -s "$picture" "$data/$(basename "$picture")" || fail "$(basename "$picture") was not copied"
done
[[ $(stat -c %s "$data/test.dat" 2>/dev/null) == 72 ]] ||
  fail "test.dat does not hold the set's 9 records: $(ls -l "$data" 2>&1)"

# A child's folder, and a picture of the user's own that stays.
mkdir -p "$data/children/はな子"
printf 'mine' >"$data/children/はな子/ringo.gra"
run "$home" --child はな子 --trace "$work/trace.txt"
[[ $(cat "$data/children/はな子/ringo.gra") == mine ]] || fail "the user's own picture was replaced"
[[ -s "$data/children/はな子/kazu1.gra" ]] || fail "the child's folder did not get the pictures"
(env -i HOME="$home" "$root/usr/games/kuku" --children >"$work/children.txt") ||
  fail "--children failed"
[[ $(cat "$work/children.txt") == はな子 ]] || fail "--children listed: $(cat "$work/children.txt")"

# Bad input: a name that leaves the children's folder, a missing installed picture.
run "$home" --child ../escape
code=$?
[[ $code == 2 ]] || fail "--child ../escape: exit code $code"
[[ ! -e "$data/escape" && ! -e "$home/.local/share/escape" ]] || fail "--child ../escape made a folder"
rm "$root/usr/share/kuku/pictures/kazu5.gra"
mkdir "$work/home2"
run "$work/home2"
code=$?
[[ $code == 2 ]] || fail "a missing installed picture: exit code $code"
grep -q "kazu5.gra" "$work/err" || fail "a missing installed picture is not named: $(cat "$work/err")"

exit $((failures > 0))
