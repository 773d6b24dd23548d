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
  audio=$driver start || continue
  click "${lorry[@]}"
  click "${check[@]}"
  click 320 240 3
  still_running || continue
  # The menu's right button starts the closing animation, which runs until a key.
  tap 320 240 3
  logged_after "$found" '^present .*c' || problem "no closing animation"
  still_running || continue
  xdotool key x
  ended 10
done

# The window closed, or the game asked to quit, in the middle of things.
# finish HOW: HOW is close (the window's close message) or term (SIGTERM).
finish() {
  still_running || return 0
  if [ "$1" = close ]; then "$scratch/close-window" "$window"; else kill -TERM "$game"; fi
  ended 2
}
# A present whose background is the wrong answer's red, after line $found.
red_shown() { logged_after "$found" '^present .* 63 0 0$' || problem "no red flash"; }
case="window closed while a ball rides into the lorry"
if start; then
  click "${lorry[@]}"
  tap "${ten[@]}"
  finish close
fi
case="window closed during a wrong answer's signal"
if start; then
  click "${lorry[@]}"
  tap "${check[@]}" && red_shown
  finish close
fi
case="window closed during the closing animation"
if start; then
  tap 320 240 3
  logged_after "$found" '^present .*c' || problem "no closing animation"
  finish close
fi
case="asked to quit (SIGTERM) during a wrong answer's signal"
if start; then
  click "${lorry[@]}"
  tap "${check[@]}" && red_shown
  finish term
fi
exit $fail
