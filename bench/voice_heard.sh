#!/usr/bin/env bash
# How soon the desktop build's voice is heard and how soon it falls silent,
# through SDL's disk audio driver under a virtual X server: from the click on
# the lorry (menu entry 4) to its target's first voiced sound, and from the
# key that closes a help page being read to the end of the voice, measured in
# the sound file itself (where the file had got to at the click or the key,
# to the voice found in it by tests/desktop/voiced_stretch.cpp).
#
#   bench/voice_heard.sh [build-dir] [rounds]   (default: build/ beside this folder, 5)
#
# A benchmark, not a test: it prints the median and the worst of the rounds
# and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build}
ROUNDS=${2:-5}
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
LOG=$(mktemp)
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$SRC" -B "$BUILD" > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
fi
cmake --build "$BUILD" -j"$(nproc)" --target molo > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
rm -f "$LOG"

# The tests' session: a free display, start, click and the waits on the log.
. "$SRC/tests/desktop/session.sh" "$BUILD" "$SRC"
desktop_session 95 99 640x480
g++ -O2 -o "$scratch/voiced-stretch" "$SRC/tests/desktop/voiced_stretch.cpp"
case="voice_heard.sh"
sound=$scratch/sound.raw
rate=22050
heard_at() { stat -c %s "$sound" 2> /dev/null || echo 0; }
voice_after() { "$scratch/voiced-stretch" "$sound" "$rate" "$@"; }
voiced() { voice_after "$1" > /dev/null; }
hushed() { local now; now=$(heard_at); [ "$now" -ge $((rate * 2)) ] && ! voiced $((now - rate)); }
played_past() { [ "$(heard_at)" -ge $(($1 + $2)) ]; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "-" }'; }
worst() { sort -g | tail -n 1; }

: > "$scratch/target"
: > "$scratch/silence"
for _ in $(seq "$ROUNDS"); do
  rm -f "$sound"
  audio=disk with="SDL_DISKAUDIOFILE=$sound" start || continue
  clicked=$(heard_at)
  click 190 240
  until_true 10 voiced "$clicked" && voice_after "$clicked" | awk '{ print $1 * 1000 }' >> "$scratch/target"
  until_true 10 hushed || true
  from=$(heard_at)
  xdotool key F1
  until_true 10 voiced "$from" || true
  # A second of the page read, then the key that closes it.
  until_true 10 played_past "$from" $((rate * 2)) || true
  closed=$(heard_at)
  xdotool key Return
  until_true 10 played_past "$closed" $((rate * 4)) || true
  # Where the last voice after the key ends; none at all counts as 0.
  { voice_after "$closed" last || echo 0; } | awk '{ print $1 * 1000 }' >> "$scratch/silence"
  kill -TERM "$game"
  wait "$game" 2> /dev/null || true
  game=
done

printf '| | median | worst | rounds |\n| --- | ---: | ---: | ---: |\n'
printf '| lorry click to its target heard | %s ms | %s ms | %s |\n' \
  "$(median < "$scratch/target")" "$(worst < "$scratch/target")" "$(wc -l < "$scratch/target")"
printf '| help page closed to the voice silent | %s ms | %s ms | %s |\n' \
  "$(median < "$scratch/silence")" "$(worst < "$scratch/silence")" "$(wc -l < "$scratch/silence")"
