#!/usr/bin/env bash
# The desktop build in German from LANG=de_DE.UTF-8 with no locale installed
# (LOCPATH names an empty folder), under a virtual X server: the menu's button
# shows DE and the matching game "fünf", read off screenshots glyph by glyph.
#   sdl_language.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
skip() {
  echo "SKIP: $*"
  exit 77
}
[ -x "$build/molo" ] || skip "no SDL build in $build"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (tools/install-deps.sh test)"
command -v xdotool >/dev/null || skip "xdotool is not installed (tools/install-deps.sh test)"
command -v import >/dev/null || skip "imagemagick is not installed (tools/install-deps.sh test)"

scratch=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill -9 "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own, among :75 to :79.
unset DISPLAY
for n in 75 76 77 78 79; do
  if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
  Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then
    export DISPLAY=":$n"
    break
  fi
  kill "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "${DISPLAY:-}" ] || skip "no free X display among :75 to :79"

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
