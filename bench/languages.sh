#!/usr/bin/env bash
# What the fifty languages cost the desktop build, side by side with the
# release before them, in one run under a virtual X server with SDL's dummy
# audio:
#   - launch to the first painted frame, median of FRAMES launches (default
#     5; the two builds take turns, so that the machine's drift falls on
#     both) (bench/frame_probe.cpp);
#   - CPU idle in the main menu, 10 s, in % of one core, all threads;
#   - peak resident memory (VmHWM) after the lorry and a help page;
#   - (this build only) from the click on the menu's language button to the
#     chooser on the screen, and from the second click on a name to the menu
#     in that language, median and worst of 5, from MOLO_LATENCY_LOG.
#
#   [FRAMES=N] bench/languages.sh [build-dir] [previous-commit]
#       build-dir: default build-release/ beside this folder
#       previous-commit: default the commit before the fifty languages came in
# A benchmark, not a test: it prints the figures and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build-release}
added=$(git -C "$SRC" log --diff-filter=A --format=%H -1 -- language/table.cpp)
PREVIOUS=${2:-${added:+$added^}}
[ -n "$PREVIOUS" ] || { echo "languages.sh: name the previous commit" >&2; exit 1; }
TMP=$(mktemp -d)
PIDS=()
. "$SRC/bench/measure.sh"
trap cleanup EXIT
need_tools languages.sh
build_both "$BUILD" "$PREVIOUS"

start_xvfb languages.sh

start() {
  local program=$1 log=$2
  shift 2
  (cd "$SRC/data" && MOLO_LATENCY_LOG=$log exec "$program" "$@") > /dev/null 2>&1 &
  started=$!
  PIDS+=("$started")
}
stop() {
  kill -TERM "$1" 2> /dev/null || true
  wait "$1" 2> /dev/null || true
}

: > "$TMP/first-now"
: > "$TMP/first-previous"
for _ in $(seq "${FRAMES:-5}"); do
  for which in now previous; do
    program=$NOW_MOLO
    [ "$which" = previous ] && program=$PREVIOUS_MOLO
    (cd "$SRC/data" && "$BUILD/frame-probe" "$program") >> "$TMP/first-$which" 2> /dev/null || true
  done
done
first_now=$(grep -v timeout "$TMP/first-now" | median)
first_previous=$(grep -v timeout "$TMP/first-previous" | median)

measure() {
  start "$1" /dev/null --window
  local game=$started
  sleep 10
  idle=$(cpu_over "$game" 10)
  xdotool mousemove 190 240 click 1
  sleep 2
  xdotool key F1
  sleep 4
  xdotool key Return
  sleep 0.5
  peak=$(peak_mb "$game")
  stop "$game"
}
measure "$NOW_MOLO"
idle_now=$idle peak_now=$peak
measure "$PREVIOUS_MOLO"
idle_previous=$idle peak_previous=$peak

# The chooser: each click's release, then the first present that drew pixels.
start "$NOW_MOLO" "$TMP/latency" --window
game=$started
sleep 7
# The first and the second name by turns: a first click on the language
# already chosen would choose it at once, and the next click would land in
# the menu.
for round in 1 2 3 4 5; do
  name_x=$((round % 2 ? 114 : 320))
  xdotool mousemove 330 407 click 1
  sleep 1
  xdotool mousemove "$name_x" 40 click 1
  sleep 1
  xdotool click 1
  sleep 1
done
stop "$game"
# Release lines: "release STAMP BUTTON X Y TAKEN"; present: "present TICKS AT TOOK CHANGES ...".
awk '$1 == "release" { taken = $6; x = $4; waiting = 1; next }
     $1 == "present" && waiting && index($5, "p") { print x, $3 - taken; waiting = 0 }' "$TMP/latency" > "$TMP/answers"
open_times=$(awk '$1 == 330 { print $2 }' "$TMP/answers")
# Every second click on the name switches; the first only marks it.
switch_times=$(awk '$1 == 114 || $1 == 320 { if (++n % 2 == 0) print $2 }' "$TMP/answers")

printf '%-44s %12s %12s\n' "" "50 languages" "before"
printf '%-44s %12s %12s\n' "launch to first frame, median of ${FRAMES:-5} (s)" "$first_now" "$first_previous"
printf '%-44s %12s %12s\n' "idle in the menu, 10 s (% of a core)" "$idle_now" "$idle_previous"
printf '%-44s %12s %12s\n' "peak RSS after lorry and help (MB)" "$peak_now" "$peak_previous"
printf '%-44s %12s\n' "open the chooser, median / worst (ms)" \
  "$(echo "$open_times" | median) / $(echo "$open_times" | worst)"
printf '%-44s %12s\n' "switch language, median / worst (ms)" \
  "$(echo "$switch_times" | median) / $(echo "$switch_times" | worst)"
