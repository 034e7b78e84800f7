#!/bin/bash
# The parents' report of a made-up month (in Japanese and in English, and as a child's record)
# and the class overview of 30 children, laid out by chromium at 360, 390 and 1366 CSS px:
# nothing scrolls sideways, no text runs out of its cell, and each prints on one A4 page.
# Arguments: the build folder and the source folder. KEEP=1 keeps the pages; KUKU_SHOTS=FOLDER
# saves screenshots.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi' EXIT
kuku=$build/kuku-headless

"$source/tools/make-practice-log" "$build" "$work/run" 30
# The month as a named child's: the report and the record carry the name.
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/kuku/children/はなこ"
cp "$work/run/test.dat" "$work/run/history.csv" "$XDG_DATA_HOME/kuku/children/はなこ/"
"$kuku" report --child はなこ --out "$work/report-ja.html" >/dev/null
"$kuku" report --child はなこ --lang en --out "$work/report-en.html" >/dev/null
"$kuku" export --child はなこ --out "$work/record.html" >/dev/null
"$build/kuku-class-records" "$work/run" 30 "$work/class"
"$kuku" report --class "$work/class" --out "$work/class-ja.html" >/dev/null
"$kuku" report --class "$work/class" --lang en --out "$work/class-en.html" >/dev/null
cd "$source/tests/system"
# A class page prints on A4 landscape as long as its children's table needs.
node report_layout.mjs "$work"/report-ja.html "$work"/report-en.html "$work"/record.html \
  class:"$work"/class-ja.html class:"$work"/class-en.html
