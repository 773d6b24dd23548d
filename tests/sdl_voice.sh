#!/usr/bin/env bash
# The voice of the desktop build, heard through SDL's disk audio driver under
# a virtual X server: the lorry says its target (in English and in Dutch), a
# help page is read and goes quiet when it closes, the speaker button and
# --no-voice silence it; and the faults: no espeak-ng data, no voice for the
# language, a voice whose dictionary is missing, no audio device. In each
# fault the game plays on silently, with one line on standard error. (The
# voice engine's own faults: sdl_voice_engine.sh.)
# How soon the voice comes and goes is measured by bench/voice.sh.
# Each family of cases (lorry, help, silence, data) runs on a virtual X
# server of its own, all side by side.
#   sdl_voice.sh BUILD_DIR SOURCE_DIR [FAMILY DISPLAY]   (skipped, exit 77, without the SDL build, Xvfb
#                                                         or xdotool)
set -euo pipefail
[ $# -ge 4 ] || exec bash "$(dirname "$0")/desktop/side_by_side.sh" "$0" "$1" "$2" 175 lorry help silence data
family=$3
. "$(dirname "$0")/desktop/session.sh"
. "$(dirname "$0")/desktop/voice_session.sh"

desktop_session "$4" $(($4 + 2)) 640x480
voice_session

# The lorry says its target, in English and, from LANG, in Dutch.
for language in "" "LANG=nl_NL.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES="; do
  [ "$family" = lorry ] || continue
  case="the lorry says its target${language:+ in Dutch, from LANG}"
  if with=$language voice_start; then
    from=$(heard_at)
    click "${lorry[@]}"
    heard "$from" || problem "the target was not said"
    stop
    [ ! -s "$scratch/out" ] || problem "standard error is not empty"
  fi
done

case="a help page is read and goes quiet when it closes"
if [ "$family" = help ] && voice_start; then
  click "${lorry[@]}"
  heard 0 || problem "the target was not said"
  until_true 10 hushed || problem "the target was still being said"
  from=$(heard_at)
  key F1
  heard "$from" || problem "the page was not read"
  key Return
  closed=$(heard_at)
  # Two seconds of sound later, the last of them silent.
  played "$closed" 20
  ! voiced $((closed + rate * 2)) || problem "still speaking after the page closed"
  stop
fi

case="the speaker button silences it"
if [ "$family" = help ] && voice_start; then
  click "${speaker[@]}"
  from=$(heard_at)
  click "${lorry[@]}"
  key F1
  played "$from" 15
  ! voiced "$from" || problem "a voice with the speaker off"
  stop
fi

# The command line's --no-voice.
case="--no-voice silences it"
if [ "$family" = silence ] && voice_start --no-voice; then
  from=$(heard_at)
  click "${lorry[@]}"
  played "$from" 15
  ! voiced "$from" || problem "a voice with --no-voice"
  stop
fi

# fault CASE: the lorry and a help page with the environment in $with; the
# game plays on in silence.
fault() {
  case=$1
  voice_start || return 0
  from=$(heard_at)
  click "${lorry[@]}"
  key F1
  played "$from" 10
  key Return
  ! voiced "$from" || problem "a voice after all"
  stop
  one_line
}

if [ "$family" = data ]; then
  mkdir -p "$scratch/empty"
  with="ESPEAK_DATA_PATH=$scratch/empty" fault "no espeak-ng data"

  # A copy of the data made of links, without the English voice.
  cp -rs "$espeak_data" "$scratch/no-english"
  find "$scratch/no-english/lang" -name en -type l -delete
  with="ESPEAK_DATA_PATH=$scratch/no-english" fault "no voice for the language"

  cp -rs "$espeak_data" "$scratch/no-dictionary"
  rm "$scratch/no-dictionary/en_dict"
  with="ESPEAK_DATA_PATH=$scratch/no-dictionary" fault "the voice's dictionary is missing"
fi

case="no audio device"
if [ "$family" = silence ] && audio=no-such-driver voice_start; then
  click "${lorry[@]}"
  key F1
  key Return
  stop
  one_line
  grep -q '^molo: no sound device' "$scratch/out" || problem "no line about the sound device"
fi

exit $fail
