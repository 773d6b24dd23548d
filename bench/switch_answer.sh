#!/usr/bin/env bash
# How soon the screen answers a switch press under one-switch scanning, on
# the desktop build under a virtual X server: the left mouse button as the
# switch, pressed for 10 ms as many switch interfaces send it.
#
#   bench/switch_answer.sh [build-dir] [rounds]     (default: build/ beside this folder, 5)
#
# Each round, in the menu with --scan --scan-time $SCAN_TIME (10 by default,
# so that no step of the scan falls in a round): a press on the pictures'
# group (the focus goes into it), one on the first picture (the counting
# game comes), Esc back to the menu. A build that scans the menu without
# groups has its first picture first: each of its rounds is one press.
# From the game's latency log (MOLO_LATENCY_LOG, see
# platform/sdl/sdl_platform.cpp), in SDL's whole milliseconds and to the
# microsecond, the median and the worst, beside the display frame:
# each press to the first present after it that drew pixels: the focus
# frame gone into the group, or the counting game's screen (under scanning
# the pointer's buttons are switches, so the menu does not wait for the
# release). Presses come 3.5 s apart, so that a build which answers only when the
# scan's next step is due (1.5 scan times) still answers each in its round.
# This is a benchmark, not a test: it prints the figures and exits 0.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$SRC/build}" && pwd)
ROUNDS=${2:-5}
SCAN_TIME=${SCAN_TIME:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "switch_answer.sh: $tool is missing (tools/install-deps.sh test)" >&2; exit 1; }
done
[ -x "$BUILD/molo" ] || { echo "switch_answer.sh: no $BUILD/molo (cmake --build $BUILD)" >&2; exit 1; }

TMP=$(mktemp -d)
XVFB=
GAME=
cleanup() {
  [ -z "$GAME" ] || kill -TERM "$GAME" 2> /dev/null || true
  [ -z "$XVFB" ] || kill "$XVFB" 2> /dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT
for n in $(seq 90 98); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp > /dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  export DISPLAY=":$n"
  break
done
[ -n "${DISPLAY:-}" ] || { echo "switch_answer.sh: no free X display among :90 to :98" >&2; exit 1; }

(cd "$SRC/data" && exec env SDL_AUDIODRIVER=dummy MOLO_LATENCY_LOG="$TMP/log" "$BUILD/molo" --window --scan \
  --scan-time "$SCAN_TIME") > "$TMP/out" 2>&1 &
GAME=$!
timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' > /dev/null || { cat "$TMP/out"; exit 1; }
# The start-up screen's three seconds, and the menu's first moment.
sleep 4.5
xdotool mousemove 600 460
press() {
  xdotool mousedown 1
  sleep 0.01
  xdotool mouseup 1
  sleep 3.5
}
for _ in $(seq "$ROUNDS"); do
  press
  press
  xdotool key Escape
  sleep 1.5
done
kill -TERM "$GAME"
wait "$GAME" 2> /dev/null || true
GAME=

awk '$1 == "press" { pending = 1; stamp = $2; taken = $6; next }
     $1 == "present" && $5 ~ /p/ && pending { print $2 - stamp, $3 - taken; pending = 0 }' "$TMP/log" > "$TMP/answers"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
worst() { sort -n | tail -1; }
frame=$(awk '$1 == "frame" { f = $2 } END { print f ? f : 16.667 }' "$TMP/log")
printf 'switch press to the screen'"'"'s answer, %d presses, scan time %s s (display frame %s ms):\n' \
  "$(wc -l < "$TMP/answers")" "$SCAN_TIME" "$frame"
printf '  median %s ms (SDL) / %s ms (fine), worst %s ms / %s ms\n' \
  "$(cut -d' ' -f1 "$TMP/answers" | median)" "$(cut -d' ' -f2 "$TMP/answers" | median)" \
  "$(cut -d' ' -f1 "$TMP/answers" | worst)" "$(cut -d' ' -f2 "$TMP/answers" | worst)"
