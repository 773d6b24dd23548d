#!/usr/bin/env bash
# Faults of the desktop build under a virtual X server: no audio device (the
# game plays on in silence, with one line saying so); the window closed the
# way a desktop's close button does, or the program asked to quit, in the
# middle of an animation, of an answer signal and of the closing animation:
# each ends the game at once with exit status 0; the display lost (the
# window killed or destroyed), or none to be had: one line and exit status 1; a help
# text or a picture that is no file: one line naming it and exit status 1,
# at once.
# Each family of cases (audio, close, term, files: the display and the
# data files) runs on a virtual X server of its own, all side by side.
#   sdl_faults.sh BUILD_DIR SOURCE_DIR [FAMILY DISPLAY]   (skipped, exit 77, without the SDL build, Xvfb
#                                                          or xdotool)
set -euo pipefail
[ $# -ge 4 ] || exec bash "$(dirname "$0")/desktop/side_by_side.sh" "$0" "$1" "$2" 163 audio close term files
family=$3
. "$(dirname "$0")/desktop/session.sh"
desktop_session "$4" $(($4 + 2)) 640x480

# Lorry (menu entry 4): its screen, the check button with an empty bed (a
# wrong answer), the ten-carrier's head (a ball's ride into the bed).
lorry=(190 240)
check=(580 345)
ten=(150 38)

# No audio device: no driver at all, and one that takes the sound and drops
# it. The game plays a wrong answer's tones, leaves the lorry, and ends
# through the closing animation on a key.
for driver in no-such-driver dummy; do
  [ "$family" = audio ] || continue
  case="no audio ($driver)"
  audio=$driver start || continue
  lines=0
  [ "$driver" = dummy ] || lines=1
  [ "$(wc -l < "$scratch/out")" -eq "$lines" ] || problem "not $lines line(s) on standard error"
  [ "$lines" -eq 0 ] || grep -q '^molo: no sound device (' "$scratch/out" || problem "no line about the sound"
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
# Each moment the game is brought to, as a step of its own.
ride() { click "${lorry[@]}" && tap "${ten[@]}"; }
signal() {
  click "${lorry[@]}" && tap "${check[@]}" || return 0
  # A present whose background is the wrong answer's red.
  logged_after "$found" '^present .* 63 0 0$' || problem "no red flash"
}
closing() {
  tap 320 240 3 || return 0
  logged_after "$found" '^present .*c' || problem "no closing animation"
}
# How   Moment   Said as
while read -r how moment words <&3; do
  [ "$family" = "$how" ] || continue
  case="$words"
  if start; then
    "$moment"
    finish "$how"
  fi
done 3<<'CASES'
close ride    window closed while a ball rides into the lorry
close signal  window closed during a wrong answer's signal
close closing window closed during the closing animation
term  signal  asked to quit (SIGTERM) during a wrong answer's signal
term  closing asked to quit (SIGTERM) during the closing animation
CASES

# ends_with STATUS SECONDS PATTERN: the game ended within SECONDS with
# STATUS, and its standard error is one line that matches PATTERN (grep -x).
game_gone() { ! kill -0 "$game" 2>/dev/null; }
ends_with() {
  local status
  until_true "$2" game_gone || { problem "still running $2 s later"; kill -9 "$game"; }
  wait "$game" 2>/dev/null && status=0 || status=$?
  game=
  [ "$status" -eq "$1" ] || problem "exit status $status, not $1"
  [ "$(wc -l < "$scratch/out")" -eq 1 ] && grep -qx -- "$3" "$scratch/out" || problem "standard error is not '$3'"
}

# The window's client killed (the connection closed), or the window
# destroyed by another client while the game draws into it.
for way in windowkill windowclose; do
  [ "$family" = files ] || continue
  case="the display lost (xdotool $way)"
  if start; then
    click "${lorry[@]}"
    xdotool "$way" "$window"
    ends_with 1 2 "molo: the display was lost"
  fi
done

# No display: none named, or one that is not there.
for display in unset :999; do
  [ "$family" = files ] || continue
  case="no display ($display)"
  if [ "$display" = unset ]; then
    (cd "$source/data" && exec env -u DISPLAY SDL_AUDIODRIVER=dummy "$build/molo") >"$scratch/out" 2>&1 &
  else
    (cd "$source/data" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$build/molo") >"$scratch/out" 2>&1 &
  fi
  game=$!
  ends_with 1 1 "molo: Cannot open the display: .*x11.*"
done

# A help text or a picture that is not a file: a FIFO, a link to a device
# that never ends, a folder, a symlink loop. Each file is read when it is
# first needed: help.txt before the window, velto.bmp as it opens, the
# menu's pictures after the three seconds of the start-up screen.
while read -r file what seconds reason; do
  [ "$family" = files ] || continue
  case="$file is $what"
  rm -rf "$scratch/bad" && mkdir "$scratch/bad" && cp "$source/data/"*.bmp "$source/data/help.txt" "$scratch/bad/"
  rm "$scratch/bad/$file"
  case $what in
    FIFO) mkfifo "$scratch/bad/$file" ;;
    /dev/zero) ln -s /dev/zero "$scratch/bad/$file" ;;
    folder) mkdir "$scratch/bad/$file" ;;
    loop) ln -s "$file" "$scratch/bad/$file" ;;
  esac
  (cd / && SDL_AUDIODRIVER=dummy exec "$build/molo" --data "$scratch/bad") >"$scratch/out" 2>&1 &
  game=$!
  ends_with 1 "$seconds" "molo: Bad file mode: $file (in $scratch/bad): ${reason//_/ }"
done <<'END'
help.txt  FIFO       1 not_a_regular_file
help.txt  /dev/zero  1 not_a_regular_file
help.txt  folder     1 not_a_regular_file
help.txt  loop       1 too_many_symbolic_links
velto.bmp FIFO       1 not_a_regular_file
vis10.bmp /dev/zero  5 not_a_regular_file
END

# A help text that cannot be read, or a --data folder that cannot be looked
# in: the reason is given. The superuser may read anything, so as root the
# game runs as nobody (setpriv, from util-linux).
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if [ "$family" = files ] && { [ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -gt 0 ]; }; then
  for what in file folder; do
    case="an unreadable $what"
    rm -rf "$scratch/bad" && mkdir "$scratch/bad" && cp "$source/data/"*.bmp "$source/data/help.txt" "$scratch/bad/"
    chmod 755 "$scratch" "$scratch/bad"
    if [ "$what" = file ]; then chmod 000 "$scratch/bad/help.txt"; else chmod 000 "$scratch/bad"; fi
    (cd / && SDL_AUDIODRIVER=dummy exec "${as_user[@]}" "$build/molo" --data "$scratch/bad") >"$scratch/out" 2>&1 &
    game=$!
    ends_with 1 1 "molo: Bad file mode: help.txt (in $scratch/bad): permission denied"
    chmod 755 "$scratch/bad"
  done
fi
exit $fail
