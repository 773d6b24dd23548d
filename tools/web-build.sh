#!/usr/bin/env bash
# Builds MOLO for the browser with Debian's emscripten, offline:
#   tools/web-build.sh [out-dir [host-build-dir]]   (default: build-web/ beside tools/)
# The host's compiler builds the catalogue tables, the font table and the
# icon tool in a CMake build in out-dir/obj/host; a configured build given as
# host-build-dir (the Debian package's desktop build) lends its icon tool
# instead. emcc compiles the game with platform/web. MOLO_JOBS compilers run at once (all cores unless set). The out-dir
# then holds the page: index.html, molo.js, molo.wasm, molo.data (the help
# text, the start-up picture and the presets), molo-later.data (the other
# pictures), each of those four also gzipped (.gz), a file of
# texts for each language but English (lang-CODE.txt), the web app
# manifest, its icons, the offline worker and an example molo.conf (a
# school's own is kept); everything else sits in out-dir/obj.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build-web}
mkdir -p "$OUT/obj"
OUT=$(cd "$OUT" && pwd)
HOST=$OUT/obj/host
ICONS=${2:+$(cd "$2" && pwd)}
ICONS=${ICONS:-$HOST}
# Everything the page serves is made in PAGE and nothing else is: the offline
# worker keeps exactly its files. It is copied to OUT at the end.
PAGE=$OUT/obj/page
# emcc's JavaScript tools need the acorn module Debian keeps here.
export NODE_PATH=/usr/share/nodejs

command -v emcc > /dev/null || { echo "web-build.sh: emcc is missing (apt-get install emscripten)" >&2; exit 1; }
command -v node > /dev/null || { echo "web-build.sh: node is missing (apt-get install nodejs)" >&2; exit 1; }
command -v optipng > /dev/null || { echo "web-build.sh: optipng is missing (apt-get install optipng)" >&2; exit 1; }
command -v wasm-opt > /dev/null || { echo "web-build.sh: wasm-opt is missing (apt-get install binaryen)" >&2; exit 1; }
jobs=${MOLO_JOBS:-$(nproc)}

# The host tools: the translations of po/LINGUAS as tables, the font table
# with every character they use (the same console font the desktop build
# uses), the shaped languages' glyphs (Arabic, Hindi, Chinese, ...) and the
# icon drawn from the start-up emblem. Only the tables are built here; the
# icon tool is the given host build's, else built here too.
cmake -S "$SRC" -B "$HOST" -DMOLO_WITH_SDL=OFF -DBUILD_TESTING=OFF > /dev/null ||
  { echo "web-build.sh: configuring the host tools failed" >&2; exit 1; }
cmake --build "$HOST" --target molo_tables molo-web-shaped -j"$jobs" > /dev/null ||
  { echo "web-build.sh: building the host tools failed" >&2; exit 1; }
cmake --build "$ICONS" --target molo-icon -j"$jobs" > /dev/null ||
  { echo "web-build.sh: building the icon tool failed" >&2; exit 1; }
rm -rf "$PAGE"
mkdir -p "$PAGE"
# The page's catalogue tables hold the languages' codes and names (the
# shaped ones' glyphs among them, for the chooser); each language's texts,
# and a shaped language's glyphs, go into a file of its own, fetched when it
# is chosen.
catalogues=()
while read -r language; do
  catalogues+=("$language=$HOST/po/$language.mo")
done < <(grep -v '^#' "$SRC/po/LINGUAS" | tr -s ' \t' '\n\n' | grep -v '^$')
"$HOST/catgen" --files "$PAGE" --shaped "$HOST/shaped_web" "$OUT/obj/catalogue_web.cpp" \
  "$OUT/obj/catalogue_web_texts.txt" "$OUT/obj/language_web_names.txt" "$OUT/obj/catalogue_web_drawn.txt" \
  "$SRC/po/molo.pot" "${catalogues[@]}" || { echo "web-build.sh: writing the language files failed" >&2; exit 1; }

# Every source file of the game, one object each, compiled side by side.
sources=("$SRC/main.cpp" "$SRC"/toolkit/*.cpp "$SRC"/language/*.cpp "$SRC"/settings/*.cpp "$SRC"/shell/*.cpp "$SRC"/activities/*.cpp "$SRC"/game/*.cpp
         "$SRC/platform/input.cpp" "$SRC/platform/overlay.cpp" "$SRC/platform/picture.cpp" "$SRC"/platform/web/*.cpp
         "$HOST/font_data.cpp" "$OUT/obj/catalogue_web.cpp" "$HOST/language_order.cpp" "$HOST/shaped_web/shaped_names.cpp")
# Optimised for size and across files (link-time), for a page that travels
# to tablets on slow school connections. Asyncify lets the game's polling
# loops hand control back to the browser; its stack holds the unwound calls
# of the deepest loop.
# inih's header is Debian's (libinih-dev), alone in a folder of its own so
# that no other header of the machine's reaches emcc; its reader is
# platform/web/web_ini.cpp, since the package holds no source to compile.
[ -e /usr/include/ini.h ] || { echo "web-build.sh: /usr/include/ini.h is missing (apt-get install libinih-dev)" >&2; exit 1; }
mkdir -p "$OUT/obj/inih"
cp /usr/include/ini.h "$OUT/obj/inih/ini.h"
# The game goes back to its menu by throwing (an idle activity, an adult's
# leave request), so exceptions are caught as on the desktop, destructors
# and all.
CXXFLAGS=(-std=c++20 -Os -flto -fexceptions -Wall -Wextra -I"$SRC" -isystem "$OUT/obj/inih"
          -include "$SRC/platform/web/web_compat.h")
# The page itself fetches the wasm and the data files (index.html), and
# puts the files where the game reads them before it starts.
LINKFLAGS=(-Os -flto -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sENVIRONMENT=web -sASYNCIFY
           -sASYNCIFY_STACK_SIZE=65536 -sINITIAL_MEMORY=16777216 -sMALLOC=emmalloc -sFORCE_FILESYSTEM
           -sEXPORTED_RUNTIME_METHODS=FS_createDataFile,FS_createPath,addRunDependency,removeRunDependency)
# Kept for bench/web.sh, which builds its loop page the same way (with
# Asyncify's own choice of functions: the loop page waits elsewhere), and
# the game's list of waiting functions, GAMEFLAGS, added below.
declare -p CXXFLAGS LINKFLAGS > "$OUT/obj/flags.sh"
# The objects of this build only (bench/web.sh links every object here).
rm -f "$OUT"/obj/*.o
objects=()
for source in "${sources[@]}"; do
  name=${source#"$HOST"/}
  name=${name#"$OUT/obj"/}
  name=${name#"$SRC"/}
  objects+=("$OUT/obj/${name//\//_}.o")
done
failed=0
for i in "${!sources[@]}"; do
  # At most $jobs compilers at once.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
  em++ "${CXXFLAGS[@]}" -c "${sources[$i]}" -o "${objects[$i]}" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
[ "$failed" = 0 ] || { echo "web-build.sh: compiling failed" >&2; exit 1; }

# The data files sit in the program's current folder, as on the desktop:
# the help text, the start-up picture and the presets the children's
# animals play with come before the game starts; the menu's and the
# activities' pictures (the animals among them) come after its first
# picture, while the start-up screen shows.
data=()
for file in help.txt velto.bmp presets/calm.conf presets/first-numbers.conf presets/switch.conf presets/teens.conf \
            --later vis10.bmp vis20.bmp vis30.bmp vis40.bmp drie20.bmp vier20.bmp vijf20.bmp zes20.bmp \
            owl.bmp fox.bmp cat.bmp dog.bmp bear.bmp rabbit.bmp frog.bmp duck.bmp pig.bmp mouse.bmp lion.bmp cow.bmp; do
  [ "$file" = --later ] && { data+=(--later); continue; }
  [ -e "$SRC/data/$file" ] || { echo "web-build.sh: data/$file is missing" >&2; exit 1; }
  data+=("$file=$SRC/data/$file")
done

# Asyncify instruments only the functions that can be on the stack when the
# game waits for the browser (tools/web-yielders.js finds them in the game
# linked once with its names and nothing instrumented); every other function
# stays as small and fast as without it. A name binaryen does not find would
# leave a waiting function bare, so it fails the build.
YIELD=$OUT/obj/yielders
rm -rf "$YIELD"
mkdir -p "$YIELD"
echo main > "$YIELD/none.txt"
em++ "${LINKFLAGS[@]}" --profiling-funcs -sASYNCIFY_ADVISE -sASYNCIFY_ONLY=@"$YIELD/none.txt" \
  -o "$YIELD/molo.js" "${objects[@]}" > "$YIELD/advice.txt" ||
  { echo "web-build.sh: linking the game for its waiting functions failed" >&2; exit 1; }
wasm-dis "$YIELD/molo.wasm" -o "$YIELD/molo.wat"
node "$SRC/tools/web-yielders.js" "$YIELD/molo.wat" "$YIELD/advice.txt" > "$OUT/obj/yielders.txt" ||
  { echo "web-build.sh: finding the waiting functions failed" >&2; exit 1; }
# Closure Compiler (tools/web's, installed here from its lock file) makes
# molo.js smaller; it keeps the names the page, the tests and the game's own
# JavaScript share (tools/web-externs.js). Where it cannot be installed (a
# package built without the network), molo.js stays as emcc writes it.
GAMEFLAGS=(-sASYNCIFY_ONLY=@"$OUT/obj/yielders.txt")
if (cd "$SRC/tools/web" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error > /dev/null 2>&1); then
  export EM_CLOSURE_COMPILER=$SRC/tools/web/node_modules/.bin/google-closure-compiler
  node "$SRC/tools/web-externs.js" "$SRC"/platform/web/*.cpp > "$OUT/obj/externs.js" ||
    { echo "web-build.sh: listing the names the page shares failed" >&2; exit 1; }
  GAMEFLAGS+=(--closure 1 --closure-args=--externs="$OUT/obj/externs.js")
else
  echo "web-build.sh: Closure Compiler could not be installed (tools/web); molo.js stays as emcc writes it" >&2
fi
declare -p GAMEFLAGS >> "$OUT/obj/flags.sh"
[ -z "${EM_CLOSURE_COMPILER:-}" ] || declare -p EM_CLOSURE_COMPILER >> "$OUT/obj/flags.sh"
em++ "${LINKFLAGS[@]}" "${GAMEFLAGS[@]}" -o "$PAGE/molo.js" "${objects[@]}" 2> "$YIELD/link.txt" ||
  { cat "$YIELD/link.txt" >&2; echo "web-build.sh: linking the game failed" >&2; exit 1; }
if grep -q "list contained a non-existing function name" "$YIELD/link.txt"; then
  grep "list contained" "$YIELD/link.txt" >&2
  echo "web-build.sh: Asyncify did not find every waiting function by its name" >&2
  exit 1
fi
cat "$YIELD/link.txt" >&2
# Smaller still, where binaryen finds more to take away than emcc's pass.
wasm-opt -Oz --enable-bulk-memory "$PAGE/molo.wasm" -o "$PAGE/molo.wasm"
cp "$SRC/platform/web/index.html" "$SRC/platform/web/manifest.webmanifest" "$PAGE/"
MOLO_CLOSURE=${EM_CLOSURE_COMPILER:-} node "$SRC/tools/web-pack.js" "$PAGE" "${data[@]}"
# The app's icons, drawn like the desktop's, and the maskable ones that a
# phone may cut to its own shape; optipng packs them as small as they go
# without changing a pixel (a palette of their few colours).
for size in 192 512; do
  "$ICONS/molo-icon" "$size" "$PAGE/icon-$size.png"
  "$ICONS/molo-icon" --maskable "$size" "$PAGE/icon-maskable-$size.png"
done
optipng -quiet -o7 -strip all "$PAGE"/icon-*.png
# Last: the offline worker lists what is in the page by then.
node "$SRC/tools/web-offline.js" "$PAGE"
# Files an earlier build put beside the page and this one no longer makes
# are taken away (only those: out-dir may hold other things), so the folder
# serves exactly what the offline worker lists.
served=$OUT/obj/served.list
if [ -e "$served" ]; then
  while IFS= read -r name; do
    case $name in */*|.|..|"") continue ;; esac
    [ -e "$PAGE/$name" ] || rm -rf -- "${OUT:?}/$name"
  done < "$served"
fi
(cd "$PAGE" && ls -A) > "$served"
cp -R "$PAGE/." "$OUT/"
# The settings file beside the page is the school's: an example until it
# writes its own, which a rebuild leaves alone.
[ -e "$OUT/molo.conf" ] || cp "$SRC/platform/web/molo.conf" "$OUT/molo.conf"
echo "web-build.sh: the page is in $OUT"
