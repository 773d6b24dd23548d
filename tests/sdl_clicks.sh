#!/usr/bin/env bash
# The desktop build worked with the mouse alone, under a virtual X server:
# a click on the status bar's "F1=Help" in the lorry opens its help page and
# a click closes it; the menu's exit button shows the closing picture, and a
# click ends it and the game, exit status 0. Each screen is waited for by
# its texts on screenshots, read glyph by glyph.
#   sdl_clicks.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
command -v import >/dev/null || skip "imagemagick is not installed (tools/install-deps.sh test)"
desktop_session 90 94 640x480

g++ -std=c++20 -O1 -I"$source" -isystem /usr/include/stb -o "$scratch/find-text" \
  "$source/tests/desktop/find_text.cpp" "$source/toolkit/font.cpp" "$build/font_data.cpp" -lstb

# wait_for shown|gone TEXT: until the text is on the screen (or is not), 15 s at most.
wait_for() {
  local want=$1 text=$2
  for _ in $(seq 60); do
    import -window root "$scratch/screen.png"
    if "$scratch/find-text" "$scratch/screen.png" "$text" >/dev/null; then
      [ "$want" = shown ] && return 0
    else
      [ "$want" = gone ] && return 0
    fi
    sleep 0.25
  done
  cp "$scratch/screen.png" "$build/sdl-clicks-screen.png"
  problem "'$text' not $want after 15 s (see $build/sdl-clicks-screen.png)"
  return 1
}

case="the mouse alone"
(cd "$source/data" && SDL_AUDIODRIVER=dummy exec "$build/molo" --lang en) >"$scratch/out" 2>&1 &
game=$!
timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' >/dev/null || { problem "no window"; exit 1; }
# The menu shows its language button; the lorry (menu entry 4) does not.
if wait_for shown "EN" && click 190 240 1 0 && wait_for gone "EN" &&
   click 30 455 1 0 && wait_for shown "<ENTER>" &&
   click 320 150 1 0 && wait_for gone "<ENTER>" &&
   click 320 150 3 0 && wait_for shown "EN" &&
   click 560 410 1 0 && wait_for shown "Any key to stop"; then
  click 320 240 1 0
  ended 10
fi
exit $fail
