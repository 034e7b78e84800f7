#!/bin/bash
# kuku --help, the manual page's synopsis and the README's show the same commands with the same
# options: the usage lines of --help (made from the hosts' options and the commands' table in
# src/runner/command_usage.h) are the synopsis of docs/kuku.6.in and of the README, and every
# option that kuku and its commands' --help name is described in the manual page.
# Arguments: the build folder and the source folder.
set -u
build=$1
source=$2
program="$build/kuku"
# A build without the window has another usage; the package's is the window's.
[ -x "$program" ] || { echo "no $program in this build: nothing to compare"; exit 77; }

# Usage lines, one a line: a line beginning with "kuku" begins one, any other goes on with it.
joined() {
  awk '{ sub(/^Usage: /, ""); sub(/^[ \t]+/, ""); sub(/[ \t]+$/, "") }
       /^kuku/ { if (line != "") print line; line = $0; next }
       { line = line " " $0 }
       END { if (line != "") print line }' | tr -s ' ' | sort
}

help_usage=$("$program" --help | awk '/^Usage: /, /^$/' | grep -v '^$' | joined)

# The README's synopsis: the code block that lists kuku --help.
readme_usage=$(awk '/^```/ { if (inside) { if (found) exit; block = "" } inside = !inside; next }
                    inside { block = block $0 "\n"; if ($0 ~ /^kuku --help/) found = 1 }
                    END { if (found) printf "%s", block }' "$source/README.md" | joined)

# The manual page's synopsis in plain text: .B and .I join their words with spaces, the
# alternating macros (.RB, .IR, ...) without, .br ends a line; fonts and escapes go.
man_usage=$(awk '
  /^\.SH / { inside = ($2 == "SYNOPSIS"); next }
  !inside { next }
  /^\.br/ { print text; text = ""; next }
  {
    macro = ""
    if ($0 ~ /^\.[A-Z]+ /) { macro = substr($1, 2); rest = substr($0, length($1) + 2) }
    else rest = $0
    # The words of the line, a "quoted" one whole.
    n = 0; word = ""; quoted = 0; started = 0
    for (i = 1; i <= length(rest); i++) {
      c = substr(rest, i, 1)
      if (c == "\"") { quoted = !quoted; started = 1; continue }
      if (c == " " && !quoted) { if (started) words[++n] = word; word = ""; started = 0; continue }
      word = word c; started = 1
    }
    if (started) words[++n] = word
    piece = ""
    glue = (macro == "B" || macro == "I" || macro == "") ? " " : ""
    for (i = 1; i <= n; i++) piece = piece (i > 1 ? glue : "") words[i]
    text = (text == "" ? piece : text " " piece)
  }
  END { if (text != "") print text }' "$source/docs/kuku.6.in" |
  sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' | joined)

failed=0
compare() {  # compare WHAT LINES
  if [ "$help_usage" != "$2" ]; then
    echo "$1 differs from kuku --help (< --help, > $1):"
    diff <(echo "$help_usage") <(echo "$2")
    failed=1
  fi
}
[ "$(echo "$help_usage" | wc -l)" -ge 7 ] || { echo "kuku --help shows too few usage lines:"; echo "$help_usage"; exit 1; }
compare "the README's synopsis" "$readme_usage"
compare "the manual page's synopsis" "$man_usage"

# Every option kuku and its commands name is described in the manual page.
manual=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$source/docs/kuku.6.in")
for command in "" report export import; do
  # shellcheck disable=SC2086
  "$program" $command --help
done | grep -o -- '--[a-z][a-z-]*' | sort -u | while read -r option; do
  if ! grep -q -- "$option\b" <<<"$manual"; then
    echo "the manual page does not describe $option"
    exit 1
  fi
done || failed=1

# The version comes from the build, never from the template read as it is.
if grep -q '@PROJECT_VERSION@' "$build/install/kuku.6" 2>/dev/null; then
  echo "$build/install/kuku.6 still holds @PROJECT_VERSION@"
  failed=1
fi
[ -e "$source/docs/kuku.6" ] && { echo "docs/kuku.6 is a template's copy: keep docs/kuku.6.in only"; failed=1; }
exit $failed
