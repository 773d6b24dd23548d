#!/usr/bin/env bash
# The desktop build's voice engine (molo-voice, a process of its own) at
# fault, under a virtual X server: an engine that crashes once after it has
# spoken comes back, one that crashes before is not started again;
# one that crashes twice, or whose start hangs for ever, leaves the game
# silent with one line on standard error, and the game ends at once on its
# exit button and on SIGTERM, also while the engine hangs. A help line that
# makes espeak-ng read freed memory, read aloud, leaves the voice on. A first
# run in a fresh home, with the voice and without, leaves no file behind in
# the home, the current folder or /tmp.
# Each family of cases (crashes, crashes-twice, hangs, home) runs on a
# virtual X server of its own, all side by side.
#   sdl_voice_engine.sh BUILD_DIR SOURCE_DIR [FAMILY DISPLAY]   (skipped, exit 77, without the SDL build,
#                                                                Xvfb, xdotool or strace)
set -euo pipefail
[ $# -ge 4 ] || exec bash "$(dirname "$0")/desktop/side_by_side.sh" "$0" "$1" "$2" 151 \
  crashes crashes-twice hangs home
family=$3
. "$(dirname "$0")/desktop/session.sh"
. "$(dirname "$0")/desktop/voice_session.sh"
command -v strace >/dev/null || skip "strace is not installed (tools/install-deps.sh test)"

desktop_session "$4" $(($4 + 2)) 640x480
voice_session

# engine_pid: the game's voice engine, once it runs (within 5 s).
engine_running() { pgrep -P "$game" -x molo-voice >/dev/null; }
engine_pid() { until_true 5 engine_running && pgrep -P "$game" -x molo-voice; }

# speak_then_crash: the lorry's target said, then the engine crashes
# (SIGSEGV, as espeak-ng does on damaged data), in the lorry's screen.
speak_then_crash() {
  local engine
  engine=$(engine_pid) || { problem "no engine"; return 1; }
  click "${lorry[@]}"
  heard 0 || problem "the target was not said"
  until_true 10 hushed || problem "the target was still being said"
  kill -SEGV "$engine"
  wait_for_line 5
  until_true 5 sh -c "pgrep -P $game -x molo-voice | grep -vqx $engine"
}

# An engine that crashes after it has spoken is started once more, and the
# voice comes back: a help page is read.
case="the engine crashes once"
if [ "$family" = crashes ] && voice_start; then
  speak_then_crash || problem "not started once more"
  grep -q '^molo: the voice engine stopped (killed by signal 11.*; it is started once more$' "$scratch/out" ||
    problem "not the line of a crash"
  from=$(heard_at)
  key F1
  heard "$from" || problem "no voice after the engine came back"
  key Return
  stop
  one_line
fi

# An engine that crashes before it has said anything has bad data: it is
# not started again.
case="the engine crashes before it speaks"
if [ "$family" = crashes ] && voice_start; then
  engine=$(engine_pid) || problem "no engine"
  kill -SEGV "$engine"
  wait_for_line 5
  grep -q '^molo: no voice: the voice engine stopped (killed by signal 11' "$scratch/out" ||
    problem "not the line of a crash for good"
  from=$(heard_at)
  click "${lorry[@]}"
  played "$from" 10
  ! voiced "$from" || problem "a voice after all"
  ! engine_running || problem "started again"
  stop
  one_line
fi

# An engine that crashes twice, or whose start hangs for ever (phondata a
# FIFO, as on a hung network folder): the line comes, the game plays on in
# silence (the lorry's target, a second time, is not said) and ends at once
# on its exit button (through the closing animation) and on SIGTERM.
if [ "$family" = hangs ]; then
  cp -r "$espeak_data" "$scratch/fifo"
  rm "$scratch/fifo/phondata"
  mkfifo "$scratch/fifo/phondata"
fi
for fault in "crashes twice" "hangs"; do
  [ "$family" = "${fault/ /-}" ] || continue
  for end in "exit button" SIGTERM; do
    case="the engine $fault, the game ended by $end"
    with=
    [ "$fault" = hangs ] && with="ESPEAK_DATA_PATH=$scratch/fifo"
    voice_start || continue
    if [ "$fault" = "crashes twice" ]; then
      speak_then_crash && kill -SEGV "$(engine_pid)"
      click 320 240 3        # the right button: back to the menu
    fi
    from=$(heard_at)
    click "${lorry[@]}"
    wait_for_line 10
    played "$from" 10
    ! voiced "$from" || problem "a voice after all"
    if [ "$end" = SIGTERM ]; then
      kill -TERM "$game"
      ends_within 1
    else
      click 320 240 3        # the right button: out of the lorry
      tap 320 240 3          # and out of the menu, into the closing animation
      logged_after "$found" '^present .*c' || problem "no closing animation"
      # A key ends it: its two black sweeps take 2.5 s, then the game ends.
      xdotool key x
      ends_within 4
    fi
    one_line
  done
done
# The engine's start is given up 3 s after it began, as the start-up screen
# ends: the game is asked to quit on that screen, while the engine hangs.
case="the engine hangs, the game asked to quit meanwhile"
if [ "$family" = hangs ]; then
  (cd "$source/data" && ESPEAK_DATA_PATH=$scratch/fifo SDL_AUDIODRIVER=dummy exec "$build/molo") >"$scratch/out" 2>&1 &
  game=$!
  engine_pid >/dev/null || problem "no engine"
  kill -TERM "$game"
  ends_within 1
  [ ! -s "$scratch/out" ] || problem "a line before the engine was given up"
fi

# A help line on which espeak-ng 1.51 reads freed memory, read aloud by F1
# in the lorry (its page is lines 16 to 20): the game plays on, and the voice
# with it (the lorry's next target is said).
case="a help line with 4'Ա read aloud"
cp -r "$source/data" "$scratch/data"
sed -i "17s/.*/Tip: 4'Ա/" "$scratch/data/help.txt"
with=
if [ "$family" = home ] && dir=$scratch/data voice_start; then
  click "${lorry[@]}"
  until_true 10 hushed || problem "the target was still being said"
  from=$(heard_at)
  key F1
  heard "$from" || problem "the help page was not read"
  key Return
  click 320 240 3        # the right button: back to the menu
  from=$(heard_at)
  click "${lorry[@]}"
  heard "$from" || problem "no voice after the help page"
  stop
  [ ! -s "$scratch/out" ] || one_line
fi

# A first run in a fresh home, from a fresh folder: nothing is left in
# either, and nothing the game or its engine made is in /tmp (what they
# create is traced).
for voice in on off; do
  [ "$family" = home ] || continue
  case="a fresh home, the voice $voice"
  rm -rf "$scratch/home" "$scratch/here" && mkdir "$scratch/home" "$scratch/here"
  flag=
  [ "$voice" = on ] || flag=--no-voice
  : > "$scratch/log"
  (cd "$scratch/here" && HOME=$scratch/home SDL_AUDIODRIVER=dummy MOLO_LATENCY_LOG=$scratch/log \
    exec strace -f -qq -o "$scratch/trace" \
    -e trace=creat,open,openat,mkdir,mkdirat,symlink,symlinkat,link,linkat,rename,renameat,renameat2,mknod,mknodat \
    "$build/molo" --data "$source/data" $flag) >/dev/null 2>"$scratch/out" &
  tracer=$!
  waiting_after 0 15 || problem "the menu never waited for input"
  click "${lorry[@]}"
  # The game itself is asked to quit; strace ends with it.
  game=$(pgrep -P "$tracer" -x molo) || problem "no game under strace"
  kill -TERM "$game"
  game=$tracer
  ends_within 5
  left=$(cd "$scratch" && find home here -mindepth 1)
  [ -z "$left" ] || problem "left: $left"
  # The latency log is the test's own file.
  if grep -E 'O_CREAT|mkdir|symlink|link\(|rename|mknod' "$scratch/trace" | grep -v ' = -1 ' |
     grep -vF "$scratch/log"; then
    problem "created files (above)"
  fi
done
exit $fail
