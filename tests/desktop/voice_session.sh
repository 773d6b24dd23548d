# The voice of the desktop build under a virtual X server, for the voice
# tests, sourced after session.sh: skips (exit 77) without espeak-ng's data
# (its folder in $espeak_data), builds tests/desktop/voiced_stretch.cpp, and
# gives, with the game's sound in $sound through SDL's disk audio driver:
#   start DRIVER [ARGS...]   the game up past its start-up screen ($with: more environment)
#   stop                     asks it to quit; it must still be running
#   heard_at / voiced FROM [WITHIN]   bytes of sound so far / a voice from byte FROM on
#   one_line / wait_for_line SECONDS / ends_within SECONDS
# and the menu's lorry and speaker button as $lorry and $speaker.
espeak_data=
for candidate in /usr/lib/*/espeak-ng-data /usr/share/espeak-ng-data; do
  [ -e "$candidate/phontab" ] && espeak_data=$candidate && break
done
[ -n "$espeak_data" ] || skip "espeak-ng-data is not installed (tools/install-deps.sh test)"

g++ -O2 -o "$scratch/voiced-stretch" "$source/tests/desktop/voiced_stretch.cpp"

sound=$scratch/sound.raw
rate=22050

# start DRIVER [ARGS...]: the game from data/, sound to $sound through the
# driver, its window up and its start-up screen over. Extra environment
# comes in $with (VAR=value ...).
start() {
  local driver=$1
  shift
  rm -f "$sound"
  (cd "$source/data" && exec env SDL_AUDIODRIVER="$driver" SDL_DISKAUDIOFILE="$sound" ${with:-} \
    "$build/molo" "$@") >/dev/null 2>"$scratch/out" &
  game=$!
  timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' >/dev/null 2>&1 || { problem "no window"; return 1; }
  sleep 3.5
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
# voiced FROM [WITHIN]: a voice in the sound from byte FROM on (within WITHIN s).
voiced() { "$scratch/voiced-stretch" "$sound" "$rate" "$@" >/dev/null; }

# One line on standard error, MOLO's own.
one_line() {
  [ "$(wc -l < "$scratch/out")" -eq 1 ] && grep -q '^molo: ' "$scratch/out" ||
    problem "not one line of MOLO's on standard error"
}

# wait_for_line SECONDS: standard error has a line within SECONDS.
wait_for_line() {
  for _ in $(seq $(($1 * 20))); do
    [ -s "$scratch/out" ] && return 0
    sleep 0.05
  done
  problem "no line on standard error within $1 s"
}

# ends_within SECONDS: the game ends with status 0 that soon.
ends_within() {
  local status
  for _ in $(seq $(($1 * 20))); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$game" 2>/dev/null; then
    problem "still running $1 s later"
    kill -9 "$game"
  fi
  wait "$game" && status=0 || status=$?
  game=
  [ "$status" -eq 0 ] || problem "exit status $status"
}

lorry=(190 240)
speaker=(410 407)

