#!/usr/bin/env bash
# Figures of the browser build: size gzipped, time to the first frame, idle
# CPU in the menu (see bench/web_bench.js).
#   bench/web.sh [build-web-dir]      (default: build-web/ beside this folder)
# Builds the page when it is missing and installs the test's Playwright
# (tests/web) when that is missing. A benchmark, not a test.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$SRC/build-web}
[ -f "$OUT/molo.wasm" ] || bash "$SRC/tools/web-build.sh" "$OUT"
[ -d "$SRC/tests/web/node_modules/playwright-core" ] ||
  (cd "$SRC/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
exec node "$SRC/bench/web_bench.js" "$OUT"
