#!/usr/bin/env bash
# The translations: every PO file passes msgfmt --check with every template
# entry translated, the template is up to date, bad entries and characters
# the font lacks are told, and the desktop entry carries every language.
#   po_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$source"
fail=0
problem() {
  echo "$*"
  fail=1
}

# check_po FILE: msgfmt's check, then the count of what is not translated.
check_po() {
  local file=$1 stats
  if ! stats=$(msgfmt --check --statistics -o /dev/null "$file" 2>&1); then
    echo "$stats"
    return 1
  fi
  case $stats in
    *fuzzy* | *untranslated*) echo "$file: $stats"; return 1 ;;
  esac
  # Every entry of the template is there and translated (fuzzy ones do not count).
  msgcmp "$file" po/molo.pot 2>&1 || return 1
}

languages=$(grep -v '^#' po/LINGUAS | tr -s ' \n' ' ')
[ -n "${languages// /}" ] || problem "po/LINGUAS names no language"
for code in $languages; do
  [ -e "po/$code.po" ] || { problem "po/LINGUAS names $code, but po/$code.po is missing"; continue; }
  grep -q "^\"Language: $code\\\\n\"" "po/$code.po" || problem "po/$code.po: its Language header is not $code"
  check_po "po/$code.po" || problem "po/$code.po fails the check"
  # Every text within its room on the screen, or its file and line told.
  perl tools/po-fit.pl "po/$code.po" || problem "po/$code.po has a text too long for its place"
done

# The template made afresh: only its date may differ.
tools/update-po.sh --template "$scratch/molo.pot" 2>"$scratch/xgettext.log" ||
  { cat "$scratch/xgettext.log"; problem "the template cannot be made"; }
if ! diff <(grep -v '^"POT-Creation-Date:' po/molo.pot) <(grep -v '^"POT-Creation-Date:' "$scratch/molo.pot") \
     > "$scratch/template.diff"; then
  cat "$scratch/template.diff"
  problem "po/molo.pot is out of date with the sources: run tools/update-po.sh and translate what it marks"
fi

# A bad entry (a string left open) is told with its file and line (msgfmt
# names the line where the string runs out), an untranslated one as such.
first=$(echo $languages | cut -d' ' -f1)
line=$(grep -n '^msgstr "' "po/$first.po" | sed -n 3p | cut -d: -f1)
sed "${line}s/\"\$//" "po/$first.po" > "$scratch/$first.po"
if out=$(check_po "$scratch/$first.po" 2>&1); then
  problem "a PO file with a string left open passed the check"
elif ! grep -Eq "$first\.po:($line|$((line + 1))):" <<<"$out"; then
  problem "a bad PO entry was not told with its file and line ($first.po:$line): $out"
fi
sed "${line}s/^msgstr \".*/msgstr \"\"/" "po/$first.po" > "$scratch/$first.po"
if out=$(check_po "$scratch/$first.po" 2>&1); then
  problem "a PO file with an untranslated entry passed the check"
elif ! grep -q "untranslated" <<<"$out"; then
  problem "an untranslated entry was not told as such: $out"
fi

# A number word too long for the wide frames is told with its file and line.
first_word=$(grep -n -A2 '^msgctxt "number word"' "po/$first.po" | grep 'msgstr' | head -1 | cut -d- -f1)
sed "${first_word}s/^msgstr \"/msgstr \"$(printf 'w%.0s' $(seq 21))/" "po/$first.po" > "$scratch/$first.po"
if out=$(perl tools/po-fit.pl "$scratch/$first.po"); then
  problem "a number word of 21 characters more passed the fit check"
elif ! grep -q "$first\.po:$first_word: the word has" <<<"$out"; then
  problem "a number word too long was not told with its file and line ($first.po:$first_word): $out"
fi

# A translation with a character none of the fonts has stops the build,
# naming it and its catalogue.
if [ -x "$build/fontgen" ]; then
  printf 'the xx catalogue\tsum \xe4\xb8\xad\n' > "$scratch/texts.txt"
  if out=$("$build/fontgen" "$scratch/font.cpp" "$scratch/fonts.txt" "$scratch/texts.txt" \
             /usr/share/consolefonts/Uni2-VGA16.psf.gz data/font/molo-glyphs.txt 2>&1); then
    problem "fontgen took a character the fonts lack"
  elif ! grep -q "the xx catalogue: .*U+4E2D" <<<"$out"; then
    problem "fontgen did not name the missing character and its catalogue: $out"
  fi
fi

# A language name the collation cannot place, or two it cannot tell apart,
# stop the build, naming the catalogues.
if [ -x "$build/collategen" ]; then
  : > "$scratch/texts.txt"
  printf 'en\tEnglish\nxx\t\n' > "$scratch/names.txt"
  if out=$("$build/collategen" "$scratch/order.cpp" "$scratch/names.txt" "$scratch/texts.txt" 2>&1); then
    problem "collategen took a catalogue without its language's name"
  elif ! grep -q "the xx catalogue names no language" <<<"$out"; then
    problem "collategen did not name the catalogue without a name: $out"
  fi
  printf 'en\tEnglish\nxx\tenglish\n' > "$scratch/names.txt"
  if out=$("$build/collategen" "$scratch/order.cpp" "$scratch/names.txt" "$scratch/texts.txt" 2>&1); then
    problem "collategen took two names it cannot tell apart"
  elif ! grep -q "the xx and en catalogues' names collate alike" <<<"$out"; then
    problem "collategen did not name the two catalogues whose names collate alike: $out"
  fi
fi

# The desktop entry, where the build makes one (as it would be installed here).
desktop=$build/molo.desktop
if [ -e "$desktop" ]; then
  for code in $languages; do
    grep -q "^Name\[$code\]=." "$desktop" || problem "molo.desktop has no Name[$code]"
    grep -q "^Comment\[$code\]=." "$desktop" || problem "molo.desktop has no Comment[$code]"
  done
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" | grep -v ': hint: ' || true
    desktop-file-validate "$desktop" > /dev/null || problem "molo.desktop does not validate"
  fi
fi
exit $fail
