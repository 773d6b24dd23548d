#!/usr/bin/env bash
# What the voice engine's walls and Debian's shared libespeak-ng cost, beside
# the engine before them (espeak-ng's static library, no walls), in one run
# under a virtual X server with SDL's dummy audio; then the voice fuzz
# targets' executions per second.
#
#   bench/voice_sandbox.sh [build-dir] [previous-commit]
#       build-dir: default build-release/ beside this folder
#       previous-commit: default the commit before the walls came in
#   FUZZ_SECONDS=N (default 20; 0 leaves the fuzz targets out)
#
# Builds both as Release (the previous one from `git archive` in a scratch
# folder), then, the two taking turns for ROUNDS rounds (default 5):
#   - from Say to the first voiced sample handed to the audio device, 30
#     number words a round (bench/speech_bench.cpp): median and worst;
#   - the engine alone, started as the game starts it (bench/engine_probe.cpp):
#     from its start to its first voice loaded, from a sentence asked for to
#     its first samples, its peak resident memory, its proportional set
#     (Pss: shared pages split among the processes that map them) and its
#     private memory;
#   - the game and its engine together after the lorry has said its target
#     and a help page has been read aloud: peak resident memory (VmHWM) and
#     Pss, summed.
# Medians over the rounds. A benchmark, not a test: it prints the figures
# and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build-release}
added=$(git -C "$SRC" log --diff-filter=A --format=%H -1 -- platform/sdl/voice/sandbox.cpp)
PREVIOUS=${2:-${added:+$added^}}
[ -n "$PREVIOUS" ] || { echo "voice_sandbox.sh: name the previous commit" >&2; exit 1; }
ROUNDS=${ROUNDS:-5}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
TMP=$(mktemp -d)
PIDS=()
# The shared steps: cleanup, need_tools, start_xvfb, cpu_over, median, worst.
. "$SRC/bench/measure.sh"
trap cleanup EXIT

bash "$SRC/tools/install-deps.sh" test > /dev/null

# --- Both builds ---------------------------------------------------------------------
LOG=$TMP/build.log
mkdir -p "$TMP/previous"
{
  cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
    cmake --build "$BUILD" -j8 --target molo speech-bench &&
    g++ -O2 -std=c++20 -I"$SRC" "$SRC/bench/engine_probe.cpp" -o "$TMP/engine-probe" &&
    git -C "$SRC" archive "$PREVIOUS" | tar -x -C "$TMP/previous" &&
    cmake -S "$TMP/previous" -B "$TMP/previous/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
    cmake --build "$TMP/previous/build" -j8 --target molo speech-bench
} > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }

# --- The X server ------------------------------------------------------------------------
start_xvfb voice_sandbox.sh

# --- Helpers -------------------------------------------------------------------------------
fixed() { awk -v d="$1" '{ if ($1 == "-" || $1 == "") print "-"; else printf("%." d "f\n", $1) }'; }
# memory PID: kB of VmHWM and of Pss, the process and its children summed.
memory() {
  local pid peak=0 pss=0 kb
  for pid in "$1" $(pgrep -P "$1"); do
    kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2> /dev/null || echo 0)
    peak=$((peak + ${kb:-0}))
    kb=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2> /dev/null || echo 0)
    pss=$((pss + ${kb:-0}))
  done
  echo "$peak $pss"
}
# played BUILD: the lorry's target said and a help page read, then the memory.
played() {
  (cd "$SRC/data" && exec "$1/molo") > /dev/null 2>&1 &
  local game=$!
  PIDS+=("$game")
  sleep 5
  xdotool mousemove 190 240 click 1
  sleep 2
  xdotool key F1
  sleep 4
  memory "$game"
  xdotool key Return
  kill -TERM "$game" 2> /dev/null || true
  wait "$game" 2> /dev/null || true
}

# --- The rounds ----------------------------------------------------------------------------
for round in $(seq "$ROUNDS"); do
  for which in now previous; do
    build=$BUILD
    [ "$which" = previous ] && build=$TMP/previous/build
    "$build/speech-bench" 30 2> /dev/null | grep -v -- '-' >> "$TMP/say-$which" || true
    HOME=$TMP "$TMP/engine-probe" "$build/molo-voice" >> "$TMP/engine-$which" || true
    played "$build" >> "$TMP/game-$which"
  done
  echo "round $round of $ROUNDS done" >&2
done

column() { awk -v c="$2" '{ print $c }' "$1"; }
mb() { awk '{ printf "%.2f\n", $1 / 1024 }'; }
row() { printf '| %s | %s | %s | %s |\n' "$@"; }
# worse NOW BEFORE LIMIT: how much worse now is, and whether within the limit.
worse() { awk -v n="$1" -v b="$2" -v l="$3" 'BEGIN { d = n - b; printf "%+.2f | %s", d, (d <= l ? "yes" : "NO") }'; }
# figure FILE COLUMN DIGITS [mb]: the medians of a column, now and before.
figure() {
  local which
  for which in now previous; do
    if [ "${4:-}" = mb ]; then column "$TMP/$1-$which" "$2" | mb; else column "$TMP/$1-$which" "$2"; fi |
      median | fixed "$3"
  done | paste -sd ' '
}

echo
echo "The voice engine walled in and linked with Debian's shared libespeak-ng, beside"
echo "$(git -C "$SRC" rev-parse --short "$PREVIOUS") (static library, no walls); Release, 640x480 Xvfb, SDL dummy audio,"
echo "$(nproc) cores, medians of $ROUNDS rounds."
echo
echo "| | walled, shared | before | worse by | within 5 ms / 0.5 MB |"
echo "| --- | ---: | ---: | ---: | --- |"
read -r n b <<< "$(median < "$TMP/say-now" | fixed 1) $(median < "$TMP/say-previous" | fixed 1)"
row "Say to first voiced sample, median" "$n ms" "$b ms" "$(worse "$n" "$b" 5)"
read -r n b <<< "$(worst < "$TMP/say-now" | fixed 1) $(worst < "$TMP/say-previous" | fixed 1)"
row "Say to first voiced sample, worst" "$n ms" "$b ms" "$(worse "$n" "$b" 5)"
read -r n b <<< "$(figure engine 2 1)"
row "engine: a sentence asked for to its first samples" "$n ms" "$b ms" "$(worse "$n" "$b" 5)"
read -r n b <<< "$(figure engine 1 1)"
row "engine: start to first voice loaded" "$n ms" "$b ms" "$(worse "$n" "$b" 5)"
read -r n b <<< "$(figure engine 3 2 mb)"
row "engine: peak resident memory (VmHWM)" "$n MB" "$b MB" "$(worse "$n" "$b" 0.5)"
read -r n b <<< "$(figure engine 4 2 mb)"
row "engine: proportional set (Pss)" "$n MB" "$b MB" "$(worse "$n" "$b" 0.5)"
read -r n b <<< "$(figure engine 5 2 mb)"
row "engine: private memory" "$n MB" "$b MB" "$(worse "$n" "$b" 0.5)"
read -r n b <<< "$(figure game 1 2 mb)"
row "game and engine: peak resident memory (VmHWM), summed" "$n MB" "$b MB" "$(worse "$n" "$b" 0.5)"
read -r n b <<< "$(figure game 2 2 mb)"
row "game and engine: proportional set (Pss), summed" "$n MB" "$b MB" "$(worse "$n" "$b" 0.5)"

if [ "$FUZZ_SECONDS" -gt 0 ]; then
  echo
  echo "The voice fuzz targets, $FUZZ_SECONDS s each, side by side (tools/fuzz.sh):"
  echo
  bash "$SRC/tools/fuzz.sh" "$FUZZ_SECONDS" voice_frames voice_text 2>&1 | grep '^fuzz: ' |
    awk -v s="$FUZZ_SECONDS" '/executions/ { printf "%s (%.0f a second)\n", $0, $3 / s; next } { print }'
fi
