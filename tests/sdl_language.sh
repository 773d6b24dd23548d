#!/usr/bin/env bash
# The desktop build in German from LANG=de_DE.UTF-8 with no locale installed
# (LOCPATH names an empty folder), under a virtual X server: the menu's button
# shows DE and the matching game "fünf", read off screenshots glyph by glyph.
#   sdl_language.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
command -v import >/dev/null || skip "imagemagick is not installed (tools/install-deps.sh test)"
desktop_session 75 79 640x480

g++ -std=c++20 -O1 -I"$source" -isystem /usr/include/stb -o "$scratch/find-text" \
  "$source/tests/desktop/find_text.cpp" "$source/toolkit/font.cpp" "$build/font_data.cpp" -lstb

# Shows SHOT.png of the screen and looks for TEXT on it.
expect_text() {
  import -window root "$scratch/$1.png"
  "$scratch/find-text" "$scratch/$1.png" "$2" ||
    { cp "$scratch/$1.png" "$build/sdl-language-$1.png"; echo "see $build/sdl-language-$1.png"; return 1; }
}

mkdir "$scratch/no-locales"
(cd "$source/data" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 LOCPATH="$scratch/no-locales" \
   SDL_AUDIODRIVER=dummy "$build/molo") >"$scratch/out" 2>&1 &
game=$!
timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' >/dev/null || { cat "$scratch/out"; exit 1; }
sleep 3.5
fail=0
expect_text menu DE || fail=1
# Matching is menu entry 6, its picture area from (380, 190).
xdotool mousemove 430 240 click 1
sleep 1
expect_text matching "fünf" || fail=1
kill -0 "$game" 2>/dev/null || { echo "the game ended early:"; cat "$scratch/out"; exit 1; }
exit $fail
