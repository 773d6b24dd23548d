#!/usr/bin/env bash
# Faults of the desktop build under a virtual X server: no audio device (the
# game plays on in silence), and the window closed the way a desktop's close
# button does, or the program asked to quit, in the middle of an animation,
# of an answer signal and of the closing animation: each ends the game at
# once with exit status 0.
#   sdl_faults.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
skip() {
  echo "SKIP: $*"
  exit 77
}
[ -x "$build/molo" ] || skip "no SDL build in $build"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (tools/install-deps.sh test)"
command -v xdotool >/dev/null || skip "xdotool is not installed (tools/install-deps.sh test)"

scratch=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill -9 "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own, among :70 to :74.
unset DISPLAY
for n in 70 71 72 73 74; do
  if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
  Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "${DISPLAY:-}" ] || skip "no free X display among :70 to :74"

g++ -o "$scratch/close-window" "$source/tests/desktop/close_window.cpp" -lX11

fail=0
problem() {
  echo "$case: $*"
  [ ! -s "$scratch/out" ] || sed 's/^/  | /' "$scratch/out"
  fail=1
}

# start AUDIO_DRIVER: the game from data/, its window up and its start-up
# screen over; sets game and window.
start() {
  (cd "$source/data" && SDL_AUDIODRIVER=$1 exec "$build/molo") >"$scratch/out" 2>&1 &
  game=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' | head -1) || window=
  [ -n "$window" ] || { problem "no window"; return 1; }
  sleep 3.5
}

click() {
  xdotool mousemove "$1" "$2" click "${3:-1}"
  sleep "${4:-0.5}"
}

# ended SECONDS: the game has ended with status 0 within that time.
ended() {
  local status
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game" && status=0 || status=$?
      game=
      [ "$status" -eq 0 ] || problem "exit status $status"
      return 0
    fi
    sleep 0.1
  done
  problem "still running ${1} s later"
  kill -9 "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}

still_running() {
  kill -0 "$game" 2>/dev/null || { problem "ended early"; return 1; }
}

# Lorry (menu entry 4): its screen, the check button with an empty bed (a
# wrong answer), the ten-carrier's head (a ball's ride into the bed).
lorry=(190 240)
check=(580 345)
ten=(150 38)

# No audio device: no driver at all, and one that takes the sound and drops
# it. The game plays a wrong answer's tones, leaves the lorry, and ends
# through the closing animation on a key.
for driver in no-such-driver dummy; do
  case="no audio ($driver)"
  start "$driver" || continue
  click "${lorry[@]}" 1 1
  click "${check[@]}" 1 2.5
  click 320 240 3 1
  still_running || continue
  click 320 240 3 1
  still_running || continue
  xdotool key x
  ended 10
done

# The window closed, or the game asked to quit, in the middle of things.
# close_in CASE HOW: HOW is close (the window's close message) or term (SIGTERM).
finish() {
  still_running || return 0
  if [ "$1" = close ]; then "$scratch/close-window" "$window"; else kill -TERM "$game"; fi
  ended 2
}
case="window closed while a ball rides into the lorry"
if start dummy; then
  click "${lorry[@]}" 1 1
  click "${ten[@]}" 1 0.2
  finish close
fi
case="window closed during a wrong answer's signal"
if start dummy; then
  click "${lorry[@]}" 1 1
  click "${check[@]}" 1 0.4
  finish close
fi
case="window closed during the closing animation"
if start dummy; then
  click 320 240 3 1
  finish close
fi
case="asked to quit (SIGTERM) during a wrong answer's signal"
if start dummy; then
  click "${lorry[@]}" 1 1
  click "${check[@]}" 1 0.4
  finish term
fi
exit $fail
