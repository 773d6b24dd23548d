#!/usr/bin/env bash
# Builds the sanitizer build (build-sanitize) if needed and lets the monkey
# play the whole program for the given number of events, from the given seed
# (default 1), under AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/monkey.sh EVENTS [SEED [OPTION]...]   (OPTIONs are the game's: --scan, --lang=ru, ...)
# A failure prints its seed; the same command plays the same game again.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:?usage: tools/monkey.sh EVENTS [SEED [OPTION]...]}
seed=${2:-1}
shift $(($# < 2 ? $# : 2))
cmake -S . -B build-sanitize -DMOLO_SANITIZE=ON -DMOLO_WITH_SDL=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target monkey >/dev/null
cd data
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  exec ../build-sanitize/monkey "$seed" "$events" "$@"
