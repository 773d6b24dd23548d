#!/usr/bin/env bash
# Idle cost of the game on a desktop without a GPU: CPU and peak memory of the
# SDL build while it sits waiting, measured under a virtual X server.
#
#   bench/idle.sh [build-dir]        (default: build/ beside this folder)
#
# Builds the game and bench/idle_bench.cpp if needed (cmake), starts Xvfb on
# :99 at 640x480x24 (installs the xvfb package first when it is missing and we
# are root), then runs, each for a settling pause and then 10 seconds:
#   - the game itself, from data/, sitting in its menu (when the data files
#     are there), and again with switch scanning on;
#   - idle-bench: a test card and an input polling loop (a menu's wait);
#   - idle-bench clock: timed waits on the clock (a pause between steps);
# and then scan-bench, how close switch scanning's steps come to their time.
# CPU is the share of one core from utime+stime in /proc/PID/stat (all
# threads; one clock tick is 0.1 % over 10 s); peak memory is VmHWM from
# /proc/PID/status. Each program is then asked to quit (SIGTERM, as a desktop
# does) and its exit status shown; 0 is a clean end.
# Targets: under 1 % CPU, under 20 MB peak. This is a benchmark, not a test:
# it prints the figures and exits 0 whatever they are.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build}
SECONDS_MEASURED=10
XDISPLAY=:99

if ! command -v Xvfb > /dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y xvfb > /dev/null
  else
    echo "idle.sh: Xvfb is missing (apt-get install xvfb)" >&2
    exit 1
  fi
fi

LOG=$(mktemp)
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$SRC" -B "$BUILD" > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
fi
cmake --build "$BUILD" -j"$(nproc)" --target idle-bench scan-bench molo > "$LOG" 2>&1 || { cat "$LOG"; exit 1; }
rm -f "$LOG"

if [ -e "/tmp/.X11-unix/X${XDISPLAY#:}" ]; then
  echo "idle.sh: display $XDISPLAY is in use; stop its X server first" >&2
  exit 1
fi
Xvfb "$XDISPLAY" -screen 0 640x480x24 -nolisten tcp > /dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2> /dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${XDISPLAY#:}" ] && break
  sleep 0.1
done

TICKS=$(getconf CLK_TCK)

# cpu_ticks PID: utime + stime, read past the command name (which may hold spaces).
cpu_ticks() {
  local stat
  stat=$(< "/proc/$1/stat")
  stat=${stat##*) }
  # After the name, utime and stime are the 12th and 13th fields.
  awk '{print $12 + $13}' <<< "$stat"
}

# measure NAME SETTLE DIR COMMAND...: one row of the table.
measure() {
  local name=$1 settle=$2 dir=$3
  shift 3
  (cd "$dir" && DISPLAY=$XDISPLAY exec "$@") > /dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid" && status=0 || status=$?
    printf '%-28s %8s %10s %6s\n' "$name" "-" "-" "$status"
    return
  fi
  local before after hwm status
  before=$(cpu_ticks "$pid")
  sleep "$SECONDS_MEASURED"
  after=$(cpu_ticks "$pid")
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" && status=0 || status=$?
  printf '%-28s %7.1f%% %7.1f MB %6s\n' "$name" \
    "$(echo "100 * ($after - $before) / $TICKS / $SECONDS_MEASURED" | bc -l)" \
    "$(echo "$hwm / 1024" | bc -l)" "$status"
}

printf '%-28s %8s %10s %6s\n' "program (640x480 Xvfb)" "CPU" "peak RSS" "exit"
GAME_FILES="help.txt velto.bmp vis10.bmp vis20.bmp vis30.bmp vis40.bmp drie20.bmp vier20.bmp vijf20.bmp zes20.bmp"
have_data=1
for file in $GAME_FILES; do [ -f "$SRC/data/$file" ] || have_data=0; done
if [ "$have_data" = 1 ]; then
  # The start-up screen lasts three seconds; the menu follows.
  measure "molo, in the menu" 5 "$SRC/data" "$BUILD/molo"
  # Switch scanning moves the focus every two seconds: within 0.3 % of the row above.
  measure "molo --scan, in the menu" 5 "$SRC/data" "$BUILD/molo" --scan
else
  echo "(no game row: data/ lacks some of $GAME_FILES)"
fi
measure "idle-bench (input polls)" 2 "$SRC" "$BUILD/idle-bench"
measure "idle-bench clock (waits)" 2 "$SRC" "$BUILD/idle-bench" clock
echo "targets: CPU under 1 % of one core, peak RSS under 20 MB, exit 0"
(cd "$SRC" && DISPLAY=$XDISPLAY "$BUILD/scan-bench")
echo "target: every scan step within one frame of its time"
