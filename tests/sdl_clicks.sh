#!/usr/bin/env bash
# The desktop build worked with the mouse alone, under a virtual X server:
# a click on the status bar's "F1=Help" in the lorry opens its help page and
# a click closes it; the menu's exit button shows the closing picture, and a
# click ends it and the game, exit status 0. Each screen is waited for by
# its texts on screenshots, read glyph by glyph.
#   sdl_clicks.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
desktop_session 90 94 640x480
read_screens

off_screen() { ! on_screen "$1"; }
# expect shown|gone TEXT: until the text is on the screen (or is not), 15 s at most.
expect() {
  local check=on_screen
  [ "$1" = gone ] && check=off_screen
  until_true 15 "$check" "$2" && return 0
  cp "$scratch/screen.png" "$build/sdl-clicks-screen.png"
  problem "'$2' not $1 after 15 s (see $build/sdl-clicks-screen.png)"
  return 1
}

case="the mouse alone"
start --lang en || exit 1
# The menu shows its language button; the lorry (menu entry 4) does not.
if expect shown "EN" && click 190 240 && expect gone "EN" &&
   click 30 455 && expect shown "<ENTER>" &&
   click 320 150 && expect gone "<ENTER>" &&
   click 320 150 3 && expect shown "EN" &&
   tap 560 410 && expect shown "Any key to stop"; then
  tap 320 240
  ended 10
fi
exit $fail
