#!/usr/bin/env bash
# Figures of the browser build: its size raw and gzipped and the wasm's size
# by part (bench/wasm_parts.js), what a first and a repeat visit fetch, the
# first paint, the first picture and the menu over loopback, 3G and slow 3G
# from a plain and a packing server, idle CPU in the menu, and the pace of a
# busy loop (see bench/web_bench.js).
#   bench/web.sh [build-web-dir] [loads]    (default: build-web/ beside this folder, 3 loads)
# Builds the page when it is missing, and every time the loop page
# (bench/web_loop.cpp, in out-dir/obj/loop) and the game linked with its
# functions' names (out-dir/obj/parts, for the size by part); installs the
# test's Playwright (tests/web) when that is missing. A benchmark, not a test.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build-web}
[ -f "$OUT/service-worker.js" ] && [ -f "$OUT/obj/flags.sh" ] || bash "$SRC/tools/web-build.sh" "$OUT"
OUT=$(cd "$OUT" && pwd)
LOOP=$OUT/obj/loop
PARTS=$OUT/obj/parts
rm -rf "$LOOP" "$PARTS"
mkdir -p "$LOOP" "$PARTS"
export NODE_PATH=/usr/share/nodejs
source "$OUT/obj/flags.sh"
# The loop program (web_loop.cpp) with the game's objects, on the game's own
# page in a folder of its own, compiled and linked with the game's flags.
em++ "${CXXFLAGS[@]}" -c "$SRC/bench/web_loop.cpp" -o "$OUT/obj/web_loop.o"
objects=() game=()
for object in "$OUT"/obj/*.o; do
  case $object in
    */main.cpp.o) game+=("$object") ;;
    */web_loop.o) ;;
    *) objects+=("$object"); game+=("$object") ;;
  esac
done
em++ "${LINKFLAGS[@]}" -o "$LOOP/molo.js" "$OUT/obj/web_loop.o" "${objects[@]}"
cp "$SRC/platform/web/index.html" "$LOOP/"
data=()
for file in "$SRC"/data/*.txt "$SRC"/data/*.bmp; do data+=("$(basename "$file")=$file"); done
node "$SRC/tools/web-pack.js" "$LOOP" "${data[@]}"
# The game again with its functions' names kept, for the size by part.
em++ "${LINKFLAGS[@]}" "${GAMEFLAGS[@]}" --profiling-funcs -o "$PARTS/molo.js" "${game[@]}"
[ -d "$SRC/tests/web/node_modules/playwright-core" ] ||
  (cd "$SRC/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$SRC/bench/wasm_parts.js" "$PARTS/molo.wasm" "$OUT/molo.wasm"
exec node "$SRC/bench/web_bench.js" "$OUT" "${2:-3}"
