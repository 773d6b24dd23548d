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
case="German from LANG"
with="LANG=de_DE.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= LOCPATH=$scratch/no-locales" start || exit 1
expect_text menu DE || fail=1
# Matching is menu entry 6, its picture area from (380, 190).
click 430 240
expect_text matching "fünf" || fail=1
still_running || exit 1
exit $fail
