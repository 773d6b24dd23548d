#!/usr/bin/env bash
# Plays the whole program with the monkey (tools/monkey_tool.cpp) from a fixed
# seed: 100,000 events, or EVENTS with the game's OPTIONs (switch scanning, a
# language, a class's settings); under the sanitizer build any report ends it.
# A failure prints the seed and the command that plays the same game again.
#   monkey.sh BUILD_DIR SOURCE_DIR [EVENTS [OPTION]...]   (MOLO_MONKEY_SEED picks another seed)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
events=${3:-100000}
shift $(($# < 3 ? $# : 3))
cd "$source/data"
exec "$build/monkey" "${MOLO_MONKEY_SEED:-1}" "$events" "$@"
