#!/usr/bin/env bash
# How long Alt+Enter takes to switch between full screen and a window on an
# X display without a window manager (a bare session that runs only the
# game, as classrooms often have), from the game's own latency log.
#
#   bench/fullscreen.sh [build-dir] [switches]   (default: build/ beside this folder, 20)
#
# Starts Xvfb on :98 at 1600x1200x24, the game from data/ with SDL's dummy
# audio and MOLO_LATENCY_LOG, waits out its start-up screen, presses
# Alt+Enter the given number of times (0.4 s apart) and prints the median and
# the worst time of the switches each way ("toggle" lines of the log: the
# time spent in the switch itself). For comparison: SDL's own full screen
# waits up to 100 ms for a window manager's answer each way, the whole time
# when there is none. A benchmark, not a test: it prints and exits 0.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build}
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
SWITCHES=${2:-20}
XDISPLAY=:98
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "fullscreen.sh: needs Xvfb and xdotool (tools/install-deps.sh test)" >&2; exit 1; }

LOG=$(mktemp)
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$SRC" -B "$BUILD" > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
fi
cmake --build "$BUILD" -j"$(nproc)" --target molo > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }

if [ -e "/tmp/.X11-unix/X${XDISPLAY#:}" ]; then
  echo "fullscreen.sh: display $XDISPLAY is in use; stop its X server first" >&2
  exit 1
fi
Xvfb "$XDISPLAY" -screen 0 1600x1200x24 -nolisten tcp > /dev/null 2>&1 &
XVFB=$!
GAME=
trap 'kill "$GAME" "$XVFB" 2> /dev/null || true; rm -f "$LOG"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${XDISPLAY#:}" ] && break
  sleep 0.1
done
export DISPLAY=$XDISPLAY

(cd "$SRC/data" && SDL_AUDIODRIVER=dummy MOLO_LATENCY_LOG="$LOG" exec "$BUILD/molo") > /dev/null 2>&1 &
GAME=$!
timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' > /dev/null
sleep 3.5
for _ in $(seq "$SWITCHES"); do
  xdotool key alt+Return
  sleep 0.4
done
kill "$GAME"
wait "$GAME" 2> /dev/null || true
GAME=

# median_and_worst WAY: the switches to WAY (full or window), in ms.
median_and_worst() {
  awk -v way="$1" '$1 == "toggle" && $2 == way { print $3 }' "$LOG" | sort -n |
    awk '{ t[NR] = $1 } END { if (NR == 0) { print "none"; exit }
           printf "%d switches, median %.2f ms, worst %.2f ms\n", NR, t[int((NR + 1) / 2)], t[NR] }'
}
echo "to a window:   $(median_and_worst window)"
echo "to full screen: $(median_and_worst full)"
