#!/bin/bash
# The drill and the report in English: the menu's labels centred in their buttons, a whole
# set played through its results and its completion, an error message, the choice kept in
# the run folder for the next start and changed back, and the Japanese default untouched.
# Arguments: the build folder and the source folder.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
kuku=$build/kuku-headless
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# folder NAME: a run folder with the pictures.
folder() {
  mkdir -p "$work/$1"
  cp "$build"/pictures/*.gra "$work/$1/"
  echo "$work/$1"
}

# The menu's text dump after the menu's pause, and the end of the run by the closing item.
printf 'wait 3.5\ntext menu.txt\nclick 456 296\nwait 1\ntext goodbye.txt\nwait 3\n' >"$work/menu"

# menu DIR [OPTIONS...]: runs the menu script in DIR; its dumps land in DIR.
menu() {
  local dir=$1
  shift
  (cd "$dir" && "$kuku" --headless --script "$work/menu" --dir . "$@" >stdout 2>stderr)
  echo $? >"$dir/code"
}

# label_at DUMP ROW COLUMN TEXT: the dump's row holds the text from that column on.
label_at() {
  local line
  line=$(sed -n "$2p" "$1")
  [ "${line:$(($3 - 1)):${#4}}" = "$4" ] || fail "row $2 of $1 lacks '$4' at column $3: '$line'"
}

# --- The menu: each English label centred in the 14 columns of its button.
en=$(folder en)
menu "$en" --lang en
[ "$(cat "$en/code")" = 0 ] || fail "the English menu run ended with $(cat "$en/code")"
labels=("2 times table" "3 times table" "4 times table" "5 times table" "6 times table"
  "7 times table" "8 times table" "9 times table" "Clear record" "2 & 5 tables" "3 & 4 tables"
  "2 to 5 tables" "6 & 7 tables" "8 & 9 tables" "6 to 9 tables" "All tables" "Mistakes" "The end")
for item in $(seq 1 18); do
  label=${labels[$((item - 1))]}
  left=$([ "$item" -le 9 ] && echo 31 || echo 51)
  row=$((2 * ((item - 1) % 9 + 1) + 1))
  label_at "$en/menu.txt" "$row" $((left + (14 - ${#label}) / 2)) "$label"
done
label_at "$en/menu.txt" 11 11 "tables"
label_at "$en/menu.txt" 22 35 "Choose with the mouse"
label_at "$en/menu.txt" 23 33 "Then press the left button"
label_at "$en/goodbye.txt" 10 30 "See you again soon!"
[ "$(cat "$en/language" 2>/dev/null)" = en ] || fail "the folder does not keep the choice of English"

# --- Kept: the next start speaks English with no option; --lang ja changes it back.
menu "$en"
label_at "$en/menu.txt" 3 31 "2 times table"
menu "$en" --lang ja
label_at "$en/menu.txt" 3 31 "２  の  だ  ん"
[ "$(cat "$en/language")" = ja ] || fail "the folder does not keep the choice of Japanese"
KUKU_LANG=en menu "$en"
label_at "$en/menu.txt" 3 31 "2 times table"
KUKU_LANG=en menu "$en" --lang ja
label_at "$en/menu.txt" 3 31 "２  の  だ  ん"

# --- A folder that cannot keep the choice still speaks it, and says so once.
stuck=$(folder stuck)
mkdir "$stuck/language"
menu "$stuck" --lang en
label_at "$stuck/menu.txt" 3 31 "2 times table"
[ "$(grep -c "the language is not kept" "$stuck/stderr")" = 1 ] ||
  fail "a folder that cannot keep the language: $(cat "$stuck/stderr")"
# A kept file that names no language is left aside.
rmdir "$stuck/language"
printf 'klingon\n' >"$stuck/language"
menu "$stuck"
label_at "$stuck/menu.txt" 3 31 "２  の  だ  ん"

# --- No choice ever made: Japanese, and no new file in the folder.
ja=$(folder ja)
menu "$ja"
label_at "$ja/menu.txt" 3 31 "２  の  だ  ん"
[ ! -e "$ja/language" ] || fail "a run with no choice made left a language file"
KUKU_LANG=fr menu "$ja"
label_at "$ja/menu.txt" 3 31 "２  の  だ  ん"
grep -q "KUKU_LANG='fr' is left aside" "$ja/stderr" || fail "KUKU_LANG=fr was not named"
[ ! -e "$ja/language" ] || fail "KUKU_LANG=fr left a language file"
(cd "$ja" && "$kuku" --headless --script "$work/menu" --dir . --lang fr >/dev/null 2>stderr)
code=$?
[ "$code" = 2 ] || fail "--lang fr ended with $code, not 2"
grep -q "option '--lang' takes ja or en, not 'fr'" "$ja/stderr" || fail "--lang fr: $(cat "$ja/stderr")"

# --- A whole set: each question, the round's result, the set's completion, in English.
set=$(folder set)
clock=$("$build/kuku-practice-script" 2 "$work/day")
# A dump after each click too: the word of praise is gone again after the second's wait.
awk '{print} /^(wait|click)/ {n++; printf "text t%03d.txt\n", n}' "$work/day" >"$work/day-texts"
(cd "$set" && "$kuku" --headless --script "$work/day-texts" --clock "$clock" --dir . --lang en \
  >/dev/null 2>stderr)
code=$?
[ "$code" = 0 ] || fail "the English set ended with $code"
cat "$set"/t*.txt >"$work/all-texts"
for words in "Question 1" "Question 10" "To stop:" "Esc key" "Great!" "Almost!" "more to go" \
  "You got 90 points." "You got 100 points!" "Brilliant! Well done!!" "Time: "; do
  grep -qF "$words" "$work/all-texts" || fail "no '$words' in the English set's screens"
done
# Kana and kanji nowhere: the grid's full-width numbers are all that is not ASCII.
if grep -qP '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' "$work/all-texts"; then
  fail "Japanese words on an English screen: $(grep -P '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' "$work/all-texts" | head -1)"
fi

# --- A run-time error's message in English, on the screen and standard error.
broken=$(folder broken)
printf x >"$broken/kazu2.gra"
printf 'wait 3.5\nclick 296 40\nwait 2\n' >"$work/question"
(cd "$broken" && "$kuku" --headless --script "$work/question" --dir . --lang en >/dev/null 2>stderr)
code=$?
[ "$code" = 1 ] || fail "the damaged picture ended with $code, not 1"
grep -qx "A file cannot be used (ERR=54)" "$broken/stderr" || fail "error: $(cat "$broken/stderr")"

# --- The report: in the language the folder keeps, or the one asked for.
"$kuku" report --dir "$set" --out "$work/report-en.html" >/dev/null || fail "kuku report failed"
grep -q '<html lang="en">' "$work/report-en.html" || fail "the report of an English folder is not lang=en"
grep -q "<title>Times tables practice</title>" "$work/report-en.html" || fail "no English title"
grep -qF "What to practise next" "$work/report-en.html" || fail "no English heading"
# The grid's marks (◎ ○ △ ・) are the same in every language.
if grep -qP '[\x{3040}-\x{30fa}\x{4e00}-\x{9fff}]' "$work/report-en.html"; then
  fail "Japanese words in the English report"
fi
"$kuku" report --dir "$set" --lang ja --out "$work/report-ja.html" >/dev/null
grep -q '<html lang="ja">' "$work/report-ja.html" || fail "kuku report --lang ja is not lang=ja"
"$kuku" report --dir "$ja" --out "$work/report-default.html" >/dev/null
grep -q '<html lang="ja">' "$work/report-default.html" || fail "the default report is not lang=ja"
"$kuku" report --dir "$ja" --lang de >/dev/null 2>&1
code=$?
[ "$code" = 2 ] || fail "kuku report --lang de ended with $code, not 2"

# --- A child's exported record: the report inside it in the folder's language.
(cd "$work" && "$kuku" export --dir "$set" --out record-en.html >/dev/null) || fail "kuku export failed"
grep -q '<html lang="en">' "$work/record-en.html" || fail "the record of an English folder is not lang=en"
(cd "$work" && "$kuku" export --dir "$set" --lang ja --out record-ja.html >/dev/null)
grep -q '<html lang="ja">' "$work/record-ja.html" || fail "kuku export --lang ja is not lang=ja"

# --- The class overview from records: English when asked for, Japanese by default.
"$kuku" report --class "$work/record-en.html" --lang en --out "$work/class-en.html" >/dev/null 2>&1 ||
  fail "kuku report --class --lang en failed"
grep -q '<html lang="en">' "$work/class-en.html" || fail "the class overview --lang en is not lang=en"
if grep -qP '[\x{3040}-\x{30fa}\x{4e00}-\x{9fff}]' "$work/class-en.html"; then
  fail "Japanese words in the English class overview: $(grep -oP '.{20}[\x{3040}-\x{30fa}\x{4e00}-\x{9fff}].{10}' "$work/class-en.html" | head -1)"
fi
"$kuku" report --class "$work/record-en.html" --out "$work/class-ja.html" >/dev/null 2>&1
grep -q '<html lang="ja">' "$work/class-ja.html" || fail "the default class overview is not lang=ja"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "English: passed"
