#!/usr/bin/env bash
# Builds MOLO for the browser with Debian's emscripten, offline:
#   tools/web-build.sh [out-dir]        (default: build-web/ beside tools/)
# The host's g++ builds the catalogue and font table generators and runs
# them; emcc compiles the game with platform/web. The out-dir then holds the page: index.html,
# molo.js, molo.wasm and molo.data (the help text and the pictures).
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build-web}
mkdir -p "$OUT/obj"
OUT=$(cd "$OUT" && pwd)
# emcc's JavaScript tools need the acorn module Debian keeps here.
export NODE_PATH=/usr/share/nodejs

command -v emcc > /dev/null || { echo "web-build.sh: emcc is missing (apt-get install emscripten)" >&2; exit 1; }

# The text font: the same console font the desktop build uses.
font=
for candidate in /usr/share/consolefonts/Lat15-VGA16.psf.gz /usr/share/consolefonts/spleen-8x16.psfu.gz; do
  if [ -e "$candidate" ]; then
    font=$candidate
    break
  fi
done
[ -n "$font" ] || { echo "web-build.sh: no 8x16 console font (install console-setup-linux)" >&2; exit 1; }
command -v msgfmt > /dev/null || { echo "web-build.sh: msgfmt is missing (apt-get install gettext)" >&2; exit 1; }

# The translations of po/LINGUAS as tables, as the desktop build makes them;
# then the font with every character they use.
g++ -std=c++20 -O2 -I"$SRC" -o "$OUT/catgen" "$SRC/tools/catgen.cpp"
catalogues=()
mkdir -p "$OUT/po"
for code in $(grep -v '^#' "$SRC/po/LINGUAS"); do
  (cd "$SRC" && msgfmt --check -o "$OUT/po/$code.mo" "po/$code.po")
  catalogues+=("$code=$OUT/po/$code.mo")
done
"$OUT/catgen" "$OUT/catalogue_data.cpp" "$OUT/catalogue_texts.txt" "${catalogues[@]}"
g++ -std=c++20 -O2 -I"$SRC" -o "$OUT/fontgen" "$SRC/tools/fontgen.cpp"
gzip -dc "$font" > "$OUT/font.psf"
"$OUT/fontgen" "$OUT/font.psf" "$OUT/font_data.cpp" "$OUT/catalogue_texts.txt"

# Every source file of the game, one object each, compiled side by side.
sources=("$SRC/main.cpp" "$SRC"/toolkit/*.cpp "$SRC"/shell/*.cpp "$SRC"/activities/*.cpp
         "$SRC/platform/input.cpp" "$SRC/platform/picture.cpp" "$SRC"/platform/web/*.cpp "$OUT/font_data.cpp" "$OUT/catalogue_data.cpp")
CXXFLAGS=(-std=c++20 -O2 -Wall -Wextra -I"$SRC" -include "$SRC/platform/web/web_compat.h")
objects=()
for source in "${sources[@]}"; do
  name=${source#"$OUT"/}
  name=${name#"$SRC"/}
  objects+=("$OUT/obj/${name//\//_}.o")
done
jobs=$(nproc)
failed=0
for i in "${!sources[@]}"; do
  # At most $jobs compilers at once.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
  em++ "${CXXFLAGS[@]}" -c "${sources[$i]}" -o "${objects[$i]}" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ "$failed" = 0 ] || { echo "web-build.sh: compiling failed" >&2; exit 1; }

# The data files sit in the program's current folder, as on the desktop.
data=()
for file in help.txt velto.bmp vis10.bmp vis20.bmp vis30.bmp vis40.bmp drie20.bmp vier20.bmp vijf20.bmp zes20.bmp; do
  [ -e "$SRC/data/$file" ] || { echo "web-build.sh: data/$file is missing" >&2; exit 1; }
  data+=(--preload-file "$SRC/data/$file@/$file")
done

# Asyncify lets the game's polling loops hand control back to the browser;
# its stack holds the unwound calls of the deepest loop.
em++ -Os -o "$OUT/molo.js" "${objects[@]}" "${data[@]}" \
  -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 \
  -sINITIAL_MEMORY=16777216 -sMALLOC=emmalloc
cp "$SRC/platform/web/index.html" "$OUT/index.html"
echo "web-build.sh: the page is in $OUT"
