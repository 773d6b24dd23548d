#!/usr/bin/env bash
# The voice of the desktop build, heard through SDL's disk audio driver under
# a virtual X server: the lorry says its target within 0.3 s (in English and
# in Dutch), a help page is read and goes quiet when it closes, the speaker
# button and --no-voice silence it; and the faults: no espeak-ng data, no
# voice for the language, a voice whose dictionary is missing, no audio
# device, an engine that crashes (once: it comes back) or whose start hangs.
# In each fault the game plays on silently, with one line on standard error,
# and ends on its exit button and on SIGTERM at once. A first run in a fresh
# home, with the voice and without, leaves no file behind in the home, the
# current folder or /tmp.
#   sdl_voice.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build, Xvfb or xdotool)
set -euo pipefail
. "$(dirname "$0")/desktop/session.sh"
espeak_data=
for candidate in /usr/lib/*/espeak-ng-data /usr/share/espeak-ng-data; do
  [ -e "$candidate/phontab" ] && espeak_data=$candidate && break
done
[ -n "$espeak_data" ] || skip "espeak-ng-data is not installed (tools/install-deps.sh test)"

desktop_session 85 89 640x480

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

# The lorry says its target, in English and, from LANG, in Dutch.
for language in "" "LANG=nl_NL.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES="; do
  case="the lorry says its target${language:+ in Dutch, from LANG}"
  if with=$language start disk; then
    from=$(heard_at)
    xdotool mousemove "${lorry[@]}" click 1
    sleep 1.5
    voiced "$from" 0.3 || problem "no voice within 0.3 s of the target"
    stop
    [ ! -s "$scratch/out" ] || problem "standard error is not empty"
  fi
done

case="a help page is read and goes quiet when it closes"
if start disk; then
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1.5
  from=$(heard_at)
  xdotool key F1
  sleep 1.5
  voiced "$from" 1.5 || problem "the page was not read"
  xdotool key Return
  # Cut off at the next audio buffer: nothing voiced from 0.15 s on.
  closed=$(($(heard_at) + rate * 2 * 15 / 100))
  sleep 1.5
  ! voiced "$closed" || problem "still speaking after the page closed"
  stop
fi

case="the speaker button silences it"
if start disk; then
  xdotool mousemove "${speaker[@]}" click 1
  sleep 0.5
  from=$(heard_at)
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1
  xdotool key F1
  sleep 1
  ! voiced "$from" || problem "a voice with the speaker off"
  stop
fi

# The command line's --no-voice.
case="--no-voice silences it"
if start disk --no-voice; then
  from=$(heard_at)
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1.5
  ! voiced "$from" || problem "a voice with --no-voice"
  stop
fi

# fault CASE: the lorry and a help page with the environment in $with; the
# game plays on in silence.
fault() {
  case=$1
  start disk || return 0
  from=$(heard_at)
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1
  xdotool key F1
  sleep 1
  xdotool key Return
  sleep 0.3
  ! voiced "$from" || problem "a voice after all"
  stop
  one_line
}

mkdir -p "$scratch/empty"
with="ESPEAK_DATA_PATH=$scratch/empty" fault "no espeak-ng data"

# A copy of the data made of links, without the English voice.
cp -rs "$espeak_data" "$scratch/no-english"
find "$scratch/no-english/lang" -name en -type l -delete
with="ESPEAK_DATA_PATH=$scratch/no-english" fault "no voice for the language"

cp -rs "$espeak_data" "$scratch/no-dictionary"
rm "$scratch/no-dictionary/en_dict"
with="ESPEAK_DATA_PATH=$scratch/no-dictionary" fault "the voice's dictionary is missing"

case="no audio device"
if start no-such-driver; then
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1
  xdotool key F1
  sleep 0.5
  xdotool key Return
  sleep 0.3
  stop
  one_line
  grep -q '^molo: no sound device' "$scratch/out" || problem "no line about the sound device"
fi

# engine_pid: the game's voice engine, once it runs (within 5 s).
engine_pid() {
  local pid
  for _ in $(seq 100); do
    pid=$(pgrep -P "$game" -x molo-voice) && { echo "$pid"; return 0; }
    sleep 0.05
  done
  return 1
}

# An engine that crashes (SIGSEGV, as espeak-ng does on a cut phondata) is
# started once more, and the voice comes back.
case="the engine crashes once"
if start disk; then
  engine=$(engine_pid) || problem "no engine"
  kill -SEGV "$engine"
  wait_for_line 5
  grep -q '^molo: the voice engine stopped (killed by signal 11.*; it is started once more$' "$scratch/out" ||
    problem "not the line of a crash"
  engine_pid >/dev/null || problem "not started once more"
  sleep 0.5
  from=$(heard_at)
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1.5
  voiced "$from" || problem "no voice after the engine came back"
  stop
  one_line
fi

# An engine that crashes twice, or whose start hangs for ever (phondata a
# FIFO, as on a hung network folder): the line comes, the game plays on in
# silence and ends at once on its exit button (through the closing
# animation) and on SIGTERM, also while the engine still hangs.
cp -r "$espeak_data" "$scratch/fifo"
rm "$scratch/fifo/phondata"
mkfifo "$scratch/fifo/phondata"
for fault in "crashes twice" "hangs"; do
  for end in "exit button" SIGTERM; do
    case="the engine $fault, the game ended by $end"
    with=
    [ "$fault" = hangs ] && with="ESPEAK_DATA_PATH=$scratch/fifo"
    start disk || continue
    if [ "$fault" = "crashes twice" ]; then
      engine=$(engine_pid) && kill -SEGV "$engine"
      wait_for_line 5
      engine=$(engine_pid) && kill -SEGV "$engine"
      sleep 0.5
    fi
    from=$(heard_at)
    xdotool mousemove "${lorry[@]}" click 1
    wait_for_line 10
    sleep 0.5
    ! voiced "$from" || problem "a voice after all"
    if [ "$end" = SIGTERM ]; then
      kill -TERM "$game"
      ends_within 1
    else
      click 320 240 3 1      # the right button: out of the lorry
      click 320 240 3 1      # and out of the menu, into the closing animation
      # A key ends it: its two black sweeps take 2.5 s, then the game ends.
      xdotool key x
      ends_within 4
    fi
    one_line
  done
done
# The second engine's start hangs from 3 s to 6 s after the first's.
case="the engine hangs, the game asked to quit meanwhile"
if with="ESPEAK_DATA_PATH=$scratch/fifo" start disk; then
  engine_pid >/dev/null || problem "no engine"
  kill -TERM "$game"
  ends_within 1
fi

# A first run in a fresh home, from a fresh folder: nothing is left in
# either, and nothing the game or its engine made is in /tmp (what they
# create is traced).
command -v strace >/dev/null || skip "strace is not installed (tools/install-deps.sh test)"
for voice in on off; do
  case="a fresh home, the voice $voice"
  rm -rf "$scratch/home" "$scratch/here" && mkdir "$scratch/home" "$scratch/here"
  flag=
  [ "$voice" = on ] || flag=--no-voice
  (cd "$scratch/here" && HOME=$scratch/home SDL_AUDIODRIVER=dummy exec strace -f -qq -o "$scratch/trace" \
    -e trace=creat,open,openat,mkdir,mkdirat,symlink,symlinkat,link,linkat,rename,renameat,renameat2,mknod,mknodat \
    "$build/molo" --data "$source/data" $flag) >/dev/null 2>"$scratch/out" &
  tracer=$!
  timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' >/dev/null 2>&1 || problem "no window"
  sleep 3.5
  xdotool mousemove "${lorry[@]}" click 1
  sleep 1.5
  # The game itself is asked to quit; strace ends with it.
  game=$(pgrep -P "$tracer" -x molo) || problem "no game under strace"
  kill -TERM "$game"
  game=$tracer
  ends_within 5
  left=$(cd "$scratch" && find home here -mindepth 1)
  [ -z "$left" ] || problem "left: $left"
  if grep -E 'O_CREAT|mkdir|symlink|link\(|rename|mknod' "$scratch/trace" | grep -v ' = -1 '; then
    problem "created files (above)"
  fi
done

exit $fail
