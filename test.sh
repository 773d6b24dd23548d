#!/usr/bin/env bash
# Installs what is missing, builds MOLO and runs every test: once as built
# for play, once under AddressSanitizer and UndefinedBehaviorSanitizer (the
# monkey's 100,000 events among them), then each fuzz target for 20 seconds.
# The Release build is compiled too, so that what the optimiser warns about
# is seen. Each configuration has its own build folder. Beside all of it,
# the Debian package is built twice from a clean copy of the tree and
# checked (tests/install/package_test.sh, its output in build-package/), at
# a lower priority, so that it takes the cores the other tests leave idle.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh test
jobs=$(nproc)

mkdir -p build-package
setsid nice -n 10 bash tests/install/package_test.sh . >build-package/test.log 2>&1 &
package_test=$!
trap 'kill -- "-$package_test" 2>/dev/null || true' EXIT
werror=OFF
[ "${CI:-}" = true ] && werror=ON

cmake -S . -B build -DMOLO_WERROR=$werror >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Release, as play.sh and the benchmarks build it: only compiled here.
cmake -S . -B build-release-check -DCMAKE_BUILD_TYPE=Release -DMOLO_WERROR=$werror >/dev/null
cmake --build build-release-check -j"$jobs"

# The sanitizer build needs no display back-end: the tests run headless.
cmake -S . -B build-sanitize -DMOLO_SANITIZE=ON -DMOLO_WITH_SDL=OFF -DMOLO_WERROR=$werror >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# Coverage-guided fuzzing with clang's libFuzzer: a fixed time per target.
bash tools/fuzz.sh 20

# The browser build, played in headless Chromium.
bash tools/web-build.sh build-web
bash tests/web/run.sh build-web

if wait "$package_test"; then
  tail -n 3 build-package/test.log
else
  cat build-package/test.log
  exit 1
fi
