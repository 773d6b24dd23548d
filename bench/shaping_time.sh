#!/usr/bin/env bash
# Build time the shaping step adds, in a configured build folder: compiling
# tools/shapegen (as CMake does, once), running it over every shaped
# catalogue for the desktop tables and for the browser's language files
# (best of three runs each), and compiling the tables it writes.
#   bench/shaping_time.sh [build-dir]    (default build/ beside this folder)
# A benchmark, not a test: it prints the figures and exits 0.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
cmake --build "$build" --target shapegen molo_tables >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
# The commands as the build files give them.
compile=$(cd CMakeFiles/shapegen.dir && sed -n 's/^CXX_FLAGS = //p' flags.make)
includes=$(cd CMakeFiles/shapegen.dir && sed -n 's/^CXX_INCLUDES = //p' flags.make)
shape=$(grep -h '^\s*\./shapegen /' CMakeFiles/molo_tables.dir/build.make | head -n 1)
shape_web=$(grep -h '^\s*\./shapegen --files' CMakeFiles/molo-web-shaped.dir/build.make | head -n 1)
[ -n "$shape" ] && [ -n "$shape_web" ] || { echo "shaping_time.sh: no shapegen command in $build" >&2; exit 1; }
shape=${shape//$build\/shaped_data.cpp/$scratch/shaped_data.cpp}
shape=${shape//$build\/shaping_fonts_used.txt/$scratch/used.txt}
mkdir -p "$scratch/web"
shape_web=${shape_web//$build\/shaped_web/$scratch/web}
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); echo "$end - $start" | bc; }
best() {
  local best_time=""
  for _ in 1 2 3; do
    t=$(seconds bash -c "$1")
    if [ -z "$best_time" ] || [ "$(echo "$t < $best_time" | bc)" = 1 ]; then best_time=$t; fi
  done
  printf '%.2f' "$best_time"
}
# shellcheck disable=SC2086
t_compile=$(seconds c++ $compile $includes -c "$src/tools/shapegen.cpp" -o "$scratch/shapegen.o")
t_shape=$(best "$shape")
t_shape_web=$(best "$shape_web")
tables_flags=$(sed -n 's/^CXX_FLAGS = //p' CMakeFiles/molo_core.dir/flags.make)
tables_includes=$(sed -n 's/^CXX_INCLUDES = //p' CMakeFiles/molo_core.dir/flags.make)
# shellcheck disable=SC2086
t_tables=$(seconds c++ $tables_flags $tables_includes -c "$scratch/shaped_data.cpp" -o "$scratch/shaped_data.o")
catalogues=$(sed -n 's/^const int kShapedCatalogueCount = \([0-9]*\);/\1/p' "$scratch/shaped_data.cpp")
printf 'shaping step (%s tables: the languages'"'"' own names and each shaped catalogue):\n' "$catalogues"
printf '  compile tools/shapegen.cpp once   %.2f s\n' "$t_compile"
printf '  shapegen, desktop tables          %s s (best of 3)\n' "$t_shape"
printf '  shapegen, browser language files  %s s (best of 3)\n' "$t_shape_web"
printf '  compile shaped_data.cpp           %.2f s\n' "$t_tables"
printf '  shaped_data.cpp %s bytes; the language files'"'"' glyph sections %s bytes\n' \
  "$(stat -c %s "$scratch/shaped_data.cpp")" "$(cat "$scratch"/web/shaped-*.bin | wc -c)"
