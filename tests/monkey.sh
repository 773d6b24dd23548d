#!/usr/bin/env bash
# Plays the whole program with the monkey (tools/monkey_tool.cpp) from fixed
# seeds: 100,000 events, or EVENTS with the game's OPTIONs (switch scanning, a
# language, a class's settings), shared among four games played side by side
# (seeds SEED to SEED+3); under the sanitizer build any report ends a game.
# A failure prints its game's seed and the command that plays it again.
#   monkey.sh BUILD_DIR SOURCE_DIR [EVENTS [OPTION]...]
#   MOLO_MONKEY_SEED: the first seed (1 unless set); MOLO_MONKEY_GAMES: how many games (4)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
events=${3:-100000}
shift $(($# < 3 ? $# : 3))
seed=${MOLO_MONKEY_SEED:-1}
games=${MOLO_MONKEY_GAMES:-4}
cd "$source/data"
out=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$out"' EXIT
for game in $(seq 0 $((games - 1))); do
  share=$((events / games + (game < events % games ? 1 : 0)))
  "$build/monkey" $((seed + game)) "$share" "$@" >"$out/$game" 2>&1 &
  pids+=($!)
done
status=0
for game in "${!pids[@]}"; do
  wait "${pids[$game]}" || status=1
  cat "$out/$game"
done
pids=()
exit $status
