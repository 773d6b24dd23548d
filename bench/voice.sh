#!/usr/bin/env bash
# What the voice costs the desktop build, side by side with the release
# before it, in one run under a virtual X server with SDL's dummy audio.
#
#   bench/voice.sh [build-dir] [previous-commit]
#       build-dir: default build-release/ beside this folder
#       previous-commit: default the commit before the voice came in
#
# Builds both as Release (the previous one from `git archive` in a scratch
# folder; the repository is left as it is), then prints one table:
#   - from Say to the first voiced sample handed to the audio device, for
#     30 number words, median and worst (bench/speech_bench.cpp; the words
#     that start with a stop consonant, "two", "ten", "twelve", are heard
#     a few tens of milliseconds later than the others: espeak-ng starts
#     them with the stop's silence);
#   - peak resident memory (VmHWM) after the lorry has said its target and
#     a help page has been read aloud (the previous release: the same clicks),
#     of the game and its voice engine (molo-voice) together;
#   - launch to the first painted frame, median of 5 (bench/frame_probe.cpp);
#   - CPU idle in the main menu with the voice on but silent, 10 s, in % of
#     one core, all threads (/proc/PID/task/*/schedstat);
#   - the right-answer signal's length while a number is said, 10 signals
#     (waits-bench signal-voice), from MOLO_LATENCY_LOG.
# A benchmark, not a test: it prints the figures and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build-release}
added=$(git -C "$SRC" log --diff-filter=A --format=%H -1 -- platform/sdl/sdl_speech.cpp)
PREVIOUS=${2:-${added:+$added^}}
[ -n "$PREVIOUS" ] || { echo "voice.sh: name the previous commit" >&2; exit 1; }
TMP=$(mktemp -d)
PIDS=()
# The shared steps: cleanup, need_tools, start_xvfb, cpu_over, median, worst.
. "$SRC/bench/measure.sh"
trap cleanup EXIT

bash "$SRC/tools/install-deps.sh" play > /dev/null
need_tools voice.sh

# --- Both builds ---------------------------------------------------------------------
LOG=$TMP/build.log
mkdir -p "$TMP/previous"
{
  cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
    cmake --build "$BUILD" -j8 --target molo waits-bench speech-bench &&
    g++ -O2 -std=c++20 "$SRC/bench/frame_probe.cpp" -o "$BUILD/frame-probe" -lX11 &&
    git -C "$SRC" archive "$PREVIOUS" | tar -x -C "$TMP/previous" &&
    cmake -S "$TMP/previous" -B "$TMP/previous/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
    cmake --build "$TMP/previous/build" -j8 --target molo
} > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
NOW_MOLO=$BUILD/molo
PREVIOUS_MOLO=$TMP/previous/build/molo

# --- The X server ------------------------------------------------------------------------
start_xvfb voice.sh

# --- Helpers -------------------------------------------------------------------------------
# peak_mb PID: the peak resident memory of the process and its children.
peak_mb() {
  local pid
  for pid in "$1" $(pgrep -P "$1"); do cat "/proc/$pid/status"; done |
    awk '/^VmHWM/ { kb += $2 } END { printf "%.1f", kb / 1024 }'
}
fixed() { awk -v d="$1" '{ if ($1 == "-" || $1 == "") print "-"; else printf("%." d "f\n", $1) }'; }
met() {
  awk -v v="$1" -v l="$2" 'BEGIN { if (v == "-" || v == "") print "-"; else print (v + 0 <= l + 0 ? "yes" : "NO") }'
}
# start PROGRAM LOG [ARGS...]: a program from data/, its pid in $started.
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

# --- Say to the first voiced sample ------------------------------------------------------
"$BUILD/speech-bench" 30 > "$TMP/say" 2> /dev/null || true
say_heard=$(grep -cv -- '-' "$TMP/say" || true)
say_median=$(grep -v -- '-' "$TMP/say" | median | fixed 1)
say_worst=$(grep -v -- '-' "$TMP/say" | worst | fixed 1)

# --- Launch to the first painted frame ------------------------------------------------------
for which in now previous; do
  program=$NOW_MOLO
  [ "$which" = previous ] && program=$PREVIOUS_MOLO
  : > "$TMP/first-$which"
  for _ in 1 2 3 4 5; do
    (cd "$SRC/data" && "$BUILD/frame-probe" "$program") >> "$TMP/first-$which" 2> /dev/null || true
  done
done
first_now=$(grep -v timeout "$TMP/first-now" | median | fixed 3)
first_previous=$(grep -v timeout "$TMP/first-previous" | median | fixed 3)

# --- Idle in the menu, then the lorry's target and a help page read aloud --------------------
measure() {
  start "$1" /dev/null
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

# --- The right-answer signal while a number is said -------------------------------------------
start "$BUILD/waits-bench" "$TMP/signal.log" signal-voice 10
wait "$started" || true
awk '$1 == "present" {
       green = ($6 == 0 && $7 == 63 && $8 == 0)
       if (green && !wasGreen) { if (greens == 0) start = $3; greens++ }
       if (!green && wasGreen && greens == 4) { printf "%.3f\n", $3 - start; greens = 0 }
       wasGreen = green
     }' "$TMP/signal.log" > "$TMP/signals"
signals=$(wc -l < "$TMP/signals")
signal_median=$(median < "$TMP/signals" | fixed 1)
signal_worst=$(awk '{ d = $1 - 2200; if (d < 0) d = -d; if (d >= w) { w = d; v = $1 } } END { print v }' \
  "$TMP/signals" | fixed 1)
off() {
  awk -v v="$1" 'BEGIN { if (v == "-" || v == "") { print "-"; exit } d = v - 2200; printf "%.3f", d < 0 ? -d : d }'
}

# --- The table (Markdown) ------------------------------------------------------------------------
row() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }
echo
echo "MOLO with its voice beside $(git -C "$SRC" rev-parse --short "$PREVIOUS") without; 640x480 Xvfb, SDL dummy audio, $(nproc) cores."
echo
row "" "with voice" "before" "target" "met"
row "---" "---:" "---:" "---:" "---"
row "Say to first voiced sample, $say_heard number words, median" "$say_median ms" "" "<= 50 ms" "$(met "$say_median" 50)"
row "Say to first voiced sample, worst" "$say_worst ms" "" "<= 100 ms" "$(met "$say_worst" 100)"
row "peak resident memory, voice loaded and speaking (game and engine)" "$peak_now MB" "$peak_previous MB" "<= 20 MB" "$(met "$peak_now" 20)"
row "launch to first painted frame, median of 5" "$first_now s" "$first_previous s" "<= 0.1 s" "$(met "$first_now" 0.1)"
row "CPU idle in the main menu (voice on, silent), 10 s" "$idle_now %" "$idle_previous %" "<= 0.3 %" "$(met "$idle_now" 0.3)"
row "right-answer signal while a number is said, $signals signals, median" "$signal_median ms" "" "2200 +- 5 ms" \
  "$(met "$(off "$signal_median")" 5)"
row "right-answer signal while a number is said, furthest from 2.2 s" "$signal_worst ms" "" "2200 +- 5 ms" \
  "$(met "$(off "$signal_worst")" 5)"
