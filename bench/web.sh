#!/usr/bin/env bash
# Figures of the browser build: size gzipped, time to the first frame from
# the network and from the offline worker's cache, idle CPU in the menu, and
# the pace of a busy loop (see bench/web_bench.js).
#   bench/web.sh [build-web-dir]      (default: build-web/ beside this folder)
# Builds the page when it is missing, and the loop page (bench/web_loop.cpp,
# in out-dir/obj/loop) every time; installs the test's Playwright (tests/web)
# when that is missing. A benchmark, not a test.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build-web}
[ -f "$OUT/service-worker.js" ] && [ -f "$OUT/obj/flags.sh" ] || bash "$SRC/tools/web-build.sh" "$OUT"
LOOP=$OUT/obj/loop
mkdir -p "$LOOP"
# The loop program (web_loop.cpp) with the game's objects, on a page of its
# own, compiled and linked with the game's flags.
export NODE_PATH=/usr/share/nodejs
source "$OUT/obj/flags.sh"
em++ "${CXXFLAGS[@]}" -c "$SRC/bench/web_loop.cpp" -o "$OUT/obj/web_loop.o"
objects=()
for object in "$OUT"/obj/*.o; do
  case $object in */main.cpp.o|*/web_loop.o) ;; *) objects+=("$object") ;; esac
done
em++ "${LINKFLAGS[@]}" -o "$LOOP/loop.js" "$OUT/obj/web_loop.o" "${objects[@]}"
sed 's/molo\.js/loop.js/' "$SRC/platform/web/index.html" > "$LOOP/loop.html"
[ -d "$SRC/tests/web/node_modules/playwright-core" ] ||
  (cd "$SRC/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$SRC/bench/web_bench.js" "$OUT"
