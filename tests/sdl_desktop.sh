#!/usr/bin/env bash
# The desktop build as a parent and a classroom meet it, under a virtual X
# server without a window manager: a bad command line answers at once and
# opens no window, and --help or --version into a full disk fail; -w opens a window and Alt+Enter switches to full screen
# and back; in kiosk mode the menu's exit button, the right button and the
# window's close request leave the game running, and Ctrl+Alt+Q ends it
# through the closing animation with exit status 0, its last black frame
# shown before the window closes.
#   sdl_desktop.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
# Larger than the picture, so that a window and full screen differ.
desktop_session 80 84 1600x1200

# The command line: what each bad one says, with its exit status, before
# any window could open.
molo=$build/molo
case="command line"
expect() {
  local want_status=$1 want_text=$2 status
  shift 2
  set +e
  timeout 5 "$molo" "$@" >"$scratch/stdout" 2>"$scratch/stderr"
  status=$?
  set -e
  [ "$status" -eq "$want_status" ] || problem "molo $*: exit status $status, not $want_status"
  grep -qF -- "$want_text" "$scratch/stdout" "$scratch/stderr" || problem "molo $*: no '$want_text'"
  if [ "$want_status" -eq 2 ]; then
    [ ! -s "$scratch/stdout" ] || problem "molo $*: wrote to standard output"
    # GNU's way: the problem, then where to read more; nothing else.
    [ "$(sed -n 2p "$scratch/stderr")" = "Try 'molo --help' for more information." ] &&
      [ "$(wc -l < "$scratch/stderr")" -eq 2 ] || problem "molo $*: not one line and the pointer to --help"
  fi
}
expect 0 "Usage: molo [OPTION]..." --help
expect 0 "molo 1.0" --version
expect 2 "molo: unknown option '--frobnicate'" --frobnicate
expect 2 "molo: option '--data' needs a folder" --data
expect 2 "molo: unexpected argument 'now'" now
expect 2 "molo: unknown language 'xx' (molo --help lists the codes)" --lang xx
expect 2 "molo: not a folder: '$scratch/none' (given with --data)" --data "$scratch/none"
expect 0 "molo 1.0" --version --data "$scratch/none"
# The answer that cannot be written (a full disk) is a failure, and says so.
for option in --help --version; do
  set +e
  timeout 5 "$molo" "$option" >/dev/full 2>"$scratch/stderr"
  status=$?
  set -e
  [ "$status" -eq 1 ] || problem "molo $option > /dev/full: exit status $status, not 1"
  grep -qx 'molo: cannot write to standard output: No space left on device' "$scratch/stderr" ||
    problem "molo $option > /dev/full: no line saying so"
done
if xdotool search --name '^MOLO$' >/dev/null 2>&1; then problem "a window opened"; fi

# The game from an empty folder with its data folder given.
mkdir "$scratch/empty"
dir=$scratch/empty
data=(--data "$source/data")

# key NAMES: presses keys and waits until the game waits for input again.
key() {
  local from
  from=$(mark)
  xdotool key "$@"
  waiting_after "$from" || problem "the game did not come back to waiting after $*"
}
# toggle: Alt+Enter, and the switch done.
toggle() {
  local from
  from=$(mark)
  xdotool key alt+Return
  logged_after "$from" '^toggle' || problem "Alt+Enter did not switch"
}

# geometry: the window's size and place as WIDTHxHEIGHT+X+Y.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

case="window, then full screen and back"
if start "${data[@]}" --window; then
  [ "$(geometry)" = "1280x960+160+120" ] || problem "window at $(geometry), not 1280x960+160+120"
  toggle
  [ "$(geometry)" = "1600x1200+0+0" ] || problem "full screen at $(geometry), not 1600x1200+0+0"
  toggle
  [ "$(geometry)" = "1280x960+160+120" ] || problem "window again at $(geometry)"
  "$scratch/close-window" "$window"
  ended 2
fi

# In kiosk mode, full screen: the picture is 1600x1200 for 640x480, so a
# point (x, y) of the picture is at (2.5 x, 2.5 y).
case="kiosk mode"
if start "${data[@]}" --kiosk; then
  [ "$(geometry)" = "1600x1200+0+0" ] || problem "full screen at $(geometry)"
  click 800 1000 3        # the right button, on the menu
  click 1400 1025 1       # the exit button
  key Return              # Enter with nothing typed
  from=$(mark)
  "$scratch/close-window" "$window"
  waiting_after "$from" || problem "the game did not come back to waiting after the close request"
  still_running && {
    from=$(mark)
    xdotool key ctrl+alt+q
    # The closing animation waits for a key.
    logged_after "$from" '^present .*c' || problem "no closing animation"
    still_running && xdotool key x
    ended 5
    # The black sweep's end was on the screen before the window went.
    [ "$(tail -1 "$scratch/log")" = "close -" ] || problem "the log ends '$(tail -1 "$scratch/log")', not 'close -'"
  }
fi
exit $fail
