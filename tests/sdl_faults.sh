#!/usr/bin/env bash
# Faults of the desktop build under a virtual X server: no audio device (the
# game plays on in silence), and the window closed the way a desktop's close
# button does, or the program asked to quit, in the middle of an animation,
# of an answer signal and of the closing animation: each ends the game at
# once with exit status 0.
#   sdl_faults.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
desktop_session 70 74 640x480

# start AUDIO_DRIVER: the game from data/, its window up and its start-up
# screen over; sets game and window.
start() {
  (cd "$source/data" && SDL_AUDIODRIVER=$1 exec "$build/molo") >"$scratch/out" 2>&1 &
  game=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' | head -1) || window=
  [ -n "$window" ] || { problem "no window"; return 1; }
  sleep 3.5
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
