#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium: the game itself
# (browser_test.js), then the page as an installed, offline app (app_test.js), the
# language from the page address and the browser (language_test.js), the
# settings from molo.conf and the page address (settings_test.js), the page
# while it loads and after (loading_test.js), and Space and Enter on a lorry
# head while a ball falls (keys_test.js), and every menu entry played a
# little, as a child might (activities_test.js).
#   tests/web/run.sh [build-web-dir]      (default: build-web/ at the top)
# Installs the locked Playwright library here first; it drives
# /usr/bin/chromium and downloads no browser of its own.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(cd "${1:-$HERE/../../build-web}" && pwd)
[ -x /usr/bin/chromium ] || { echo "tests/web/run.sh: /usr/bin/chromium is missing (apt-get install chromium)" >&2; exit 1; }
(cd "$HERE" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error)
# Side by side: each has its own server and browser.
pids=()
for test in browser_test app_test language_test settings_test loading_test keys_test activities_test; do
  node "$HERE/$test.js" "$OUT" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
