#!/usr/bin/env bash
# Plays the whole program with the monkey (tools/monkey_tool.cpp) for 100,000
# events from a fixed seed; under the sanitizer build any report ends it.
# A failure prints the seed and the command that plays the same game again.
#   monkey.sh BUILD_DIR SOURCE_DIR     (MOLO_MONKEY_SEED picks another seed)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
cd "$source/data"
exec "$build/monkey" "${MOLO_MONKEY_SEED:-1}" 100000
