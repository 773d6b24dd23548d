#!/usr/bin/env bash
# Makes the translation template po/molo.pot afresh from the texts the code
# marks (Tr, TrIn, Marked), the pages of data/help.txt, the desktop entry and
# the AppStream metadata,
# and brings every PO file of po/LINGUAS up to date with it (msgmerge, msginit).
#   tools/update-po.sh                 update po/molo.pot and the PO files
#   tools/update-po.sh --template OUT  only write the template to OUT
set -euo pipefail
cd "$(dirname "$0")/.."

out=po/molo.pot
only_template=false
if [ "${1:-}" = --template ]; then
  out=${2:?"usage: tools/update-po.sh --template OUT"}
  only_template=true
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The help pages: five lines each, one entry per page, its lines joined by
# line feeds; the program finds a page's translation by its English text.
awk -v RS='\n' '
  function escape(s) { gsub(/\\/, "\\\\", s); gsub(/"/, "\\\"", s); return s }
  { sub(/\r$/, ""); line[NR] = $0 }
  END {
    for (page = 1; 5 * page <= NR; ++page) {
      first = 5 * (page - 1) + 1
      printf "#. Help page %d, read to a child of four to seven: natural sentences, at\n", page
      printf "#. most six lines of at most 70 characters; the last line and the <ENTER>\n"
      printf "#. label together at most 68. A page within five lines of 51 (the last and\n"
      printf "#. the label at most 49) keeps the English panel'"'"'s size; a longer one grows it.\n"
      printf "#: data/help.txt\nmsgctxt \"help page\"\nmsgid \"\"\n"
      for (k = 0; k < 5; ++k) printf "\"%s%s\"\n", escape(line[first + k]), k < 4 ? "\\n" : ""
      printf "msgstr \"\"\n\n"
    }
  }' data/help.txt > "$scratch/help.po"

common=(--from-code=UTF-8 --add-location=file --package-name=MOLO --package-version=1.0
        --msgid-bugs-address=developers@molo-game.org --copyright-holder="MOLO developers")
xgettext "${common[@]}" -L C++ -k -kTr:1,1t -kTrIn:1c,2,2t -kMarked:1,1t -kMarked:1c,2,2t \
  --add-comments=TRANSLATORS: -o "$scratch/molo.pot" shell/*.cpp activities/*.cpp toolkit/*.cpp \
  language/*.cpp settings/*.cpp game/*.cpp
xgettext "${common[@]}" -j -L PO -o "$scratch/molo.pot" "$scratch/help.po"
xgettext "${common[@]}" -j -L Desktop -o "$scratch/molo.pot" data/install/molo.desktop.in
# The AppStream metadata: its name, summary and description.
xgettext "${common[@]}" -o "$scratch/metainfo.pot" data/install/org.molo_game.molo.metainfo.xml
xgettext "${common[@]}" -j -L PO -o "$scratch/molo.pot" "$scratch/metainfo.pot"
# The title line of the template names the program, not a placeholder.
sed -i '1s/.*/# Texts of MOLO, a learning game for young children./' "$scratch/molo.pot"
cp "$scratch/molo.pot" "$out"
$only_template && exit 0

grep -v '^#' po/LINGUAS | tr ' ' '\n' | while read -r code; do
  [ -n "$code" ] || continue
  if [ -e "po/$code.po" ]; then
    msgmerge --quiet --update --backup=none --add-location=file "po/$code.po" "$out"
  else
    msginit --no-translator --locale="$code" --input="$out" --output-file="po/$code.po"
  fi
done
