# The voice of the desktop build under a virtual X server, for the voice
# tests, sourced after session.sh: skips (exit 77) without espeak-ng's data
# (its folder then in $espeak_data), and once desktop_session has run:
#   voice_start [ARGS...]   start, with the game's sound written to $sound by
#                           SDL's disk audio driver ($with: more environment)
#   stop                    asks the game to quit; it must still be running
#   heard_at, voiced FROM, heard FROM, played FROM TENTHS, hushed
#                           the sound so far, a voice in it from byte FROM on
#                           (now, within 10 s), TENTHS of a second more of
#                           sound, no voice in the last half second
#   key NAME                a key, then the game waits for input again
#   one_line                standard error is one line of MOLO's
#   wait_for_line SECONDS   standard error has a line within SECONDS
#   ends_within SECONDS     the game ends with status 0 that soon
# and the menu's lorry and speaker button in $lorry and $speaker.
espeak_data=
for candidate in /usr/lib/*/espeak-ng-data /usr/share/espeak-ng-data; do
  [ -e "$candidate/phontab" ] && espeak_data=$candidate && break
done
[ -n "$espeak_data" ] || skip "espeak-ng-data is not installed (tools/install-deps.sh test)"

# voice_session: what needs the display's session (the scratch folder).
voice_session() {
  g++ -O2 -o "$scratch/voiced-stretch" "$source/tests/desktop/voiced_stretch.cpp"
}

sound=$scratch/sound.raw
rate=22050

# voice_start [ARGS...]: the game with its sound written to $sound by SDL's
# disk audio driver, the environment of $with added.
voice_start() {
  rm -f "$sound"
  audio=${audio:-disk} with="SDL_DISKAUDIOFILE=$sound ${with:-}" start "$@"
}

# stop: asks the game to quit, as a desktop does; it must still be running.
stop() {
  kill -0 "$game" 2>/dev/null || { problem "ended early"; game=; return 0; }
  kill -TERM "$game"
  wait "$game" || problem "exit status $?"
  game=
}

# heard_at: how many bytes of sound have been written so far.
heard_at() { stat -c %s "$sound" 2>/dev/null || echo 0; }
# voiced FROM: a voice in the sound from byte FROM on.
voiced() { "$scratch/voiced-stretch" "$sound" "$rate" "$1" >/dev/null; }
# heard FROM: a voice from byte FROM on comes within 10 s.
heard() { until_true 10 voiced "$1"; }
# played FROM SECONDS: the sound has gone on for SECONDS past byte FROM.
played_past() { [ "$(heard_at)" -ge $(($1 + $2)) ]; }
played() { until_true 10 played_past "$1" $((rate * 2 * $2 / 10)) || problem "the sound stopped"; }
# hushed: no voice in the last half second of sound.
hushed() { local now; now=$(heard_at); [ "$now" -ge $((rate * 2)) ] && ! voiced $((now - rate)); }
# key NAME: presses a key and waits until the game waits for input again.
key() {
  local from
  from=$(mark)
  xdotool key "$1"
  waiting_after "$from" || problem "the game did not come back to waiting after $1"
}

# One line on standard error, MOLO's own.
one_line() {
  [ "$(wc -l < "$scratch/out")" -eq 1 ] && grep -q '^molo: ' "$scratch/out" ||
    problem "not one line of MOLO's on standard error"
}

# wait_for_line SECONDS: standard error has a line within SECONDS.
has_line() { [ -s "$scratch/out" ]; }
wait_for_line() { until_true "$1" has_line || problem "no line on standard error within $1 s"; }

# ends_within SECONDS: the game ends with status 0 that soon.
ends_within() {
  local status
  until_true "$1" sh -c "! kill -0 $game 2>/dev/null" || { problem "still running $1 s later"; kill -9 "$game"; }
  wait "$game" && status=0 || status=$?
  game=
  [ "$status" -eq 0 ] || problem "exit status $status"
}

lorry=(190 240)
speaker=(410 407)
