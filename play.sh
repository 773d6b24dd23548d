#!/usr/bin/env bash
# Installs what is missing, builds MOLO and starts it; options go to the game
# (./play.sh --window). Its build folder is build-play/, apart from the
# tests' build/, so neither undoes the other's settings.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-play -j"$(nproc)" --target molo
exec build-play/molo --data data "$@"
