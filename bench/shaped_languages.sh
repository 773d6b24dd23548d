#!/usr/bin/env bash
# What the shaped languages cost the desktop build, beside the build before
# them, in one run under a virtual X server with SDL's dummy audio, per
# language (English and each shaped one):
#   - launch to the first painted frame, median of FRAMES launches (default
#     5; the two builds take turns) (bench/frame_probe.cpp);
#   - CPU idle in the main menu, IDLE seconds (default 10), % of one core;
#   - peak resident memory (VmHWM) after the lorry and a help page;
# and for the whole: the program's size, the shaped data of each language
# (glyph images, places, texts) and the time the shaping step takes.
#
#   [FRAMES=N] [IDLE=S] bench/shaped_languages.sh [build-dir] [previous-commit] [CODE...]
#       build-dir: default build-release/ beside this folder
#       previous-commit: default main
#       CODE: default en and every shaped language of po/LINGUAS
# A benchmark, not a test: it prints the figures and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build-release}
PREVIOUS=${2:-main}
shift $(($# < 2 ? $# : 2))
CODES=("$@")
[ ${#CODES[@]} -gt 0 ] || CODES=(en ar fa ur he hi mr bn th zh_CN zh_TW ja ko)
TMP=$(mktemp -d)
PIDS=()
. "$SRC/bench/measure.sh"
trap cleanup EXIT
need_tools shaped_languages.sh
build_both "$BUILD" "$PREVIOUS"

# The shaping step alone, as the build runs it (best of three).
shaping=$(for _ in 1 2 3; do
  start=$(date +%s%N)
  "$BUILD/shapegen" "$TMP/shaped.cpp" "$TMP/used.txt" "$BUILD/catalogue_drawn.txt" \
    /usr/share/consolefonts/Uni2-VGA16.psf.gz $(grep -o '/usr/share/fonts/[^ )]*' "$SRC/CMakeLists.txt") \
    > /dev/null 2>&1 || true
  echo $(( ($(date +%s%N) - start) / 1000000 ))
done | sort -n | head -n 1)

start_xvfb shaped_languages.sh

measure() {
  local program=$1 code=$2
  (cd "$SRC/data" && exec env LC_ALL="$code.UTF-8" "$program" --window) > /dev/null 2>&1 &
  local game=$!
  PIDS+=("$game")
  sleep 7
  idle=$(cpu_over "$game" "${IDLE:-10}")
  xdotool mousemove 190 240 click 1
  sleep 2
  xdotool key F1
  sleep 4
  xdotool key Return
  sleep 0.5
  peak=$(peak_mb "$game")
  kill -TERM "$game" 2> /dev/null || true
  wait "$game" 2> /dev/null || true
}

printf '%-6s %10s %10s %8s %8s %8s %8s\n' code "frame now" before "idle now" before "RSS now" before
for code in "${CODES[@]}"; do
  : > "$TMP/first-now"
  : > "$TMP/first-previous"
  for _ in $(seq "${FRAMES:-5}"); do
    (cd "$SRC/data" && LC_ALL="$code.UTF-8" "$BUILD/frame-probe" "$NOW_MOLO") >> "$TMP/first-now" 2> /dev/null || true
    (cd "$SRC/data" && LC_ALL="$code.UTF-8" "$BUILD/frame-probe" "$PREVIOUS_MOLO") >> "$TMP/first-previous" 2> /dev/null || true
  done
  measure "$NOW_MOLO" "$code"
  idle_now=$idle peak_now=$peak
  measure "$PREVIOUS_MOLO" "$code"
  printf '%-6s %10s %10s %8s %8s %8s %8s\n' "$code" "$(grep -v timeout "$TMP/first-now" | median)" \
    "$(grep -v timeout "$TMP/first-previous" | median)" "$idle_now" "$idle" "$peak_now" "$peak"
done

echo
printf 'program size: %s bytes (before: %s)\n' "$(stat -c %s "$NOW_MOLO")" "$(stat -c %s "$PREVIOUS_MOLO")"
printf 'shaping step: %s ms\n' "$shaping"
# Each catalogue's glyph images, places and texts as the program holds them.
awk '/^\/\/ the / { name = $0 }
     /^const unsigned char kBits/ { bits = 1; count = 0 }
     bits { count += gsub(/,/, ",") }
     bits && /};/ { bits = 0; b[name] = count - 1 }
     /^const ShapedPlace/ { places = 1; pc = 0 }
     places { pc += gsub(/\{/, "{") }
     places && /};/ { places = 0; p[name] = pc - 2 }
     END { for (n in b) printf "%s: %d bytes of glyph rows, %d places (%d bytes)\n", n, b[n], p[n], 6 * p[n] }' \
  "$BUILD/shaped_data.cpp" | sort
