#!/usr/bin/env bash
# Kiosk mode under real window managers, openbox and icewm, each started
# before the game and after it (as a desktop's autostart may), the four runs
# side by side on displays of their own, with another window open (an
# xterm). After each of the window manager's own ways off the screen
# (Alt+Tab, Alt+Esc, Super+D, Ctrl+Alt+Right, Alt+Space and its menu, F11,
# Alt+Enter, under openbox Alt+wheel), a switch to another desktop, the
# window manager minimising it or taking full screen away, and the window
# manager killed and started again, the game is still full screen, shown,
# on every desktop and in front. Each run then ends its own way: the window
# destroyed by another client (exit status 1, "molo: the display was lost"),
# SIGTERM right after a desktop switch or right after the window manager was
# killed (within a second), Ctrl+Alt+Q. An X protocol error is at most one
# line; nothing aborts.
#   sdl_kiosk_wm.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb, xdotool,
#                                            openbox, icewm or xterm)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# kiosk_run WM ORDER END FIRST LAST: one run on a display among :FIRST..:LAST.
kiosk_run() {
  local wm=$1 order=$2 end=$3 first=$4 last=$5
  . "$here/desktop/session.sh" "$build" "$source"
  for tool in "$wm" xterm xprop xwininfo; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/install-deps.sh test)"
  done
  desktop_session "$first" "$last" 1024x768
  g++ -o "$scratch/leave-full-screen" "$source/tests/desktop/leave_full_screen.cpp" -lX11
  mkdir "$scratch/home"
  wm_pid=
  others=()
  cleanup_others() {
    for pid in "${others[@]}" $wm_pid; do kill "$pid" 2>/dev/null || true; done
    cleanup
  }
  trap cleanup_others EXIT

  # A window manager that follows the desktop standard has put its mark on
  # the root, naming a window that names itself.
  wm_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ "$check" == *"window id # "* ]] || return 1
    xprop -id "${check##* }" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
  }
  start_wm() {
    HOME=$scratch/home "$wm" >/dev/null 2>&1 &
    wm_pid=$!
    until_true 10 wm_runs || skip "$wm did not start"
  }
  # in_front: the game covers the screen, is shown, on every desktop,
  # active and the top of the window manager's stack.
  in_front() {
    local stack
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 1
    [ "${WIDTH}x${HEIGHT}+${X}+${Y}" = "1024x768+0+0" ] || return 1
    [[ "$(xwininfo -id "$window")" == *"Map State: IsViewable"* ]] || return 1
    [ "$(xprop -id "$window" _NET_WM_DESKTOP)" = "_NET_WM_DESKTOP(CARDINAL) = 4294967295" ] || return 1
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || return 1
    stack=$(xprop -root _NET_CLIENT_LIST_STACKING)
    [ "$(printf '%d' "${stack##*, }")" = "$window" ] || [ "$(printf '%d' "${stack##* }")" = "$window" ]
  }
  # Without a window manager: the game covers the screen, is shown and has the focus.
  alone_in_front() {
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return 1
    [ "${WIDTH}x${HEIGHT}+${X}+${Y}" = "1024x768+0+0" ] || return 1
    [[ "$(xwininfo -id "$window")" == *"Map State: IsViewable"* ]] || return 1
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
  }
  # ended_with STATUS SECONDS: the game has ended with that exit status that soon.
  ended_with() {
    until_true "$2" sh -c "! kill -0 $game 2>/dev/null" || { problem "still running $2 s later"; return 0; }
    local status=0
    wait "$game" || status=$?
    game=
    [ "$status" -eq "$1" ] || problem "exit status $status"
  }

  xterm -geometry 80x24+10+10 -title other >/dev/null 2>&1 &
  others+=($!)
  [ "$order" = after ] || start_wm
  case="$wm started $order the game"
  start --kiosk || exit 1
  if [ "$order" = after ]; then
    until_true 10 alone_in_front || problem "not covering the screen before $wm"
    start_wm
  fi
  until_true 10 sh -c 'xdotool search --onlyvisible --name "^other$" >/dev/null' || skip "xterm did not start"
  until_true 10 in_front || problem "not full screen and in front at the start"

  # Each way off the screen, with what follows it: the window menu of
  # Alt+Space is worked down three rows, F11 is followed by a click where the
  # minimise button of a window's frame would be.
  ways=("alt+Tab" "alt+Escape" "super+d" "ctrl+alt+Right" "alt+space Down Down Down Return" "F11" "alt+Return")
  for way in "${ways[@]}"; do
    case="$wm started $order the game: $way"
    # shellcheck disable=SC2086
    xdotool key --delay 100 $way
    sleep 0.3
    until_true 3 in_front || problem "no longer full screen and in front"
    still_running || exit 1
  done
  desktops=("xdotool set_desktop 1" "xdotool set_desktop 0")
  [ "$wm" != openbox ] || desktops+=("xdotool mousemove 500 400 keydown alt click 5 keyup alt")
  for way in "${desktops[@]}" "xdotool windowminimize $window" "$scratch/leave-full-screen $window"; do
    case="$wm started $order the game: ${way#"$scratch/"}"
    $way
    sleep 0.3
    until_true 3 in_front || problem "no longer full screen and in front"
    still_running || exit 1
  done
  case="$wm started $order the game: $wm killed"
  kill -9 "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=
  if [ "$end" = "SIGTERM after the window manager was killed" ]; then
    kill -TERM "$game"
    ended_with 0 1
  else
    until_true 5 alone_in_front || problem "not covering the screen without a window manager"
    case="$wm started $order the game: $wm started again"
    start_wm
    until_true 10 in_front || problem "not full screen and in front again"
    still_running || exit 1
    case="$wm started $order the game, ended by $end"
    case $end in
      "the window destroyed")
        xdotool windowclose "$window"
        ended_with 1 3
        grep -qx 'molo: the display was lost' "$scratch/out" || problem "not the line of a display lost";;
      "SIGTERM after a desktop switch")
        xdotool set_desktop 1
        kill -TERM "$game"
        ended_with 0 1;;
      Ctrl+Alt+Q)
        xdotool key ctrl+alt+q
        sleep 1
        xdotool key x
        ended_with 0 5;;
    esac
  fi
  # One line at most, MOLO's; never Xlib's nor an abort.
  if [ "$(grep -vc '^molo: ' "$scratch/out")" -ne 0 ] ||
     [ "$(grep -vc '^molo: the display was lost$' "$scratch/out")" -gt 1 ]; then
    problem "more than one line, or not MOLO's"
  fi
  exit $fail
}

build=$1
source=$2
runs=(
  "openbox before 'the window destroyed' 110 114"
  "openbox after 'SIGTERM after a desktop switch' 115 119"
  "icewm before 'SIGTERM after the window manager was killed' 120 124"
  "icewm after 'the window destroyed' 125 129"
)
outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT
pids=()
for i in "${!runs[@]}"; do
  eval "set -- ${runs[$i]}"
  ( kiosk_run "$@" ) > "$outputs/$i" 2>&1 &
  pids+=($!)
done
status=0
skipped=0
for i in "${!pids[@]}"; do
  result=0
  wait "${pids[$i]}" || result=$?
  cat "$outputs/$i"
  [ "$result" -ne 77 ] || skipped=$((skipped + 1))
  [ "$result" -eq 0 ] || [ "$result" -eq 77 ] || status=1
done
[ "$status" -ne 0 ] || [ "$skipped" -lt "${#runs[@]}" ] || exit 77
exit $status
