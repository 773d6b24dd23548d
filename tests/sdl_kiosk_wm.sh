#!/usr/bin/env bash
# Kiosk mode under a real window manager (openbox) with another window open
# (an xterm): after each of the window manager's own ways off the screen
# (Alt+Tab, Alt+Esc, Super+D, Ctrl+Alt+Right, Alt+Space and its menu, F11,
# Alt+Enter) the game is still full screen, shown and in front; and when the
# window manager minimises it or takes full screen away anyway, it takes
# them back.
#   sdl_kiosk_wm.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb, xdotool,
#                                            openbox or xterm)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
for tool in openbox xterm xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh test)"
done
desktop_session 100 104 1024x768
g++ -o "$scratch/leave-full-screen" "$source/tests/desktop/leave_full_screen.cpp" -lX11

others=()
cleanup_others() {
  for pid in "${others[@]}"; do kill "$pid" 2>/dev/null || true; done
  cleanup
}
trap cleanup_others EXIT

# A window manager that follows the desktop standard has put its mark on the root.
HOME=$scratch openbox >/dev/null 2>&1 &
others+=($!)
until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || skip "openbox did not start"
xterm -geometry 80x24+10+10 -title other &
others+=($!)
until_true 10 sh -c 'xdotool search --onlyvisible --name "^other$" >/dev/null' || skip "xterm did not start"

case="kiosk mode under openbox"
start --kiosk --no-voice || exit 1

# in_front: the game covers the screen, is shown, has the focus and is the
# top of the window manager's stack.
in_front() {
  local stack
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "${WIDTH}x${HEIGHT}+${X}+${Y}" = "1024x768+0+0" ] || return 1
  [[ "$(xwininfo -id "$window")" == *"Map State: IsViewable"* ]] || return 1
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || return 1
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING)
  [ "$(printf '%d' "${stack##*, }")" = "$window" ] || [ "$(printf '%d' "${stack##* }")" = "$window" ]
}

until_true 10 in_front || problem "not full screen and in front at the start"

# Each way off the screen, with what follows it: the menu of Alt+Space is
# worked down to Iconify, F11 is followed by a click where the minimise
# button of a window's frame would be.
ways=("alt+Tab" "alt+Escape" "super+d" "ctrl+alt+Right" "alt+space Down Down Down Return" "F11" "alt+Return")
for way in "${ways[@]}"; do
  case="kiosk mode under openbox: $way"
  # shellcheck disable=SC2086
  xdotool key --delay 100 $way
  sleep 0.5
  until_true 3 in_front || problem "no longer full screen and in front"
  still_running || exit 1
done

case="kiosk mode under openbox: minimised by the window manager"
xdotool windowminimize "$window"
sleep 0.3
until_true 3 in_front || problem "stayed minimised"
case="kiosk mode under openbox: out of full screen by the window manager"
"$scratch/leave-full-screen" "$window"
sleep 0.3
until_true 3 in_front || problem "stayed out of full screen"

case="kiosk mode under openbox: Ctrl+Alt+Q still ends it"
xdotool key ctrl+alt+q
sleep 1
xdotool key x
ended 5
exit $fail
