#!/usr/bin/env bash
# Installs what is missing, builds MOLO and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target molo
# The game reads its help text and pictures from the folder it starts in.
cd data
exec ../build/molo
