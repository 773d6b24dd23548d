#!/usr/bin/env bash
# The desktop build in German from LANG=de_DE.UTF-8 with no locale installed
# (LOCPATH names an empty folder), under a virtual X server: the menu's button
# shows DE and the matching game "fünf", read off screenshots glyph by glyph.
#   sdl_language.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
desktop_session 75 79 640x480
read_screens

# expect_text SHOT TEXT: TEXT on the screen; else the screen is kept as SHOT.
expect_text() {
  on_screen "$2" && return 0
  cp "$scratch/screen.png" "$build/sdl-language-$1.png"
  problem "'$2' not on the screen (see $build/sdl-language-$1.png)"
  return 1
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
