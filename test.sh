#!/usr/bin/env bash
# Installs what is missing, builds MOLO and runs every test: once as built
# for play, once under AddressSanitizer and UndefinedBehaviorSanitizer (the
# monkey's 100,000 events among them), then each fuzz target for 20 seconds.
# The Release build is compiled too, so that what the optimiser warns about
# is seen. Each configuration has its own build folder. Beside all of it,
# the Debian package is built twice from a clean copy of the tree and
# checked (tests/install/package_test.sh, its output in build-package/), at
# a lower priority, so that it takes the cores the other tests leave idle.
#
# The steps that do not wait on each other run side by side: the browser
# build is made and played from the start, at a lower priority; once the
# desktop build is made, its tests run while the sanitizer build compiles,
# and the fuzz targets and the Release build take the cores left idle (the
# fuzzers run once the sanitizer tests are over). Each
# such step's output goes to build-logs/ (the package test's to
# build-package/test.log); as each ends its summary is shown, or its whole
# log when it failed.
set -euo pipefail
cd "$(dirname "$0")"
started=$(date +%s)
bash tools/install-deps.sh test
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = true ] && werror=ON

logs=build-logs
mkdir -p "$logs" build-package
declare -A names
pids=()
# kill_tree PID: the process and everything it started.
kill_tree() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
trap 'for pid in "${pids[@]}"; do kill_tree "$pid"; done' EXIT
# step NAME LOG COMMAND...: COMMAND in the background, its output in LOG.
step() {
  local name=$1 log=$2
  shift 2
  ("$@") >"$log" 2>&1 &
  names[$!]="$name:$log"
  pids+=($!)
}
failed=0
# finish: waits for every step, telling each as it ends: its summary when it
# passed, its whole log when it failed.
finish() {
  local pid entry name log done_at
  while [ ${#names[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${!names[@]}" || status=$?
    entry=${names[$pid]}
    unset "names[$pid]"
    name=${entry%%:*}
    log=${entry#*:}
    # When it ended: its log's last write.
    done_at="$(($(stat -c %Y "$log") - started)) s in"
    if [ "$status" -eq 0 ]; then
      echo "== $name: passed, $done_at ($log)"
      # ctest's summary from its count of passes on, else the last lines.
      if grep -q '% tests passed' "$log"; then sed -n '/% tests passed/,$p' "$log"; else tail -n 3 "$log"; fi
    else
      echo "== $name: FAILED, $done_at ($log)"
      cat "$log"
      failed=1
    fi
  done
  pids=()
}

# The package's two builds take the cores the rest leaves idle.
step "package test" build-package/test.log nice -n 10 bash tests/install/package_test.sh .

# The browser build, played in headless Chromium.
web() {
  MOLO_JOBS=$((jobs / 2 + 1)) nice -n 10 bash tools/web-build.sh build-web
  bash tests/web/run.sh build-web
}
step "browser tests" "$logs/web.log" web

cmake -S . -B build -DMOLO_WERROR=$werror >/dev/null
cmake --build build -j"$jobs"
step "tests" "$logs/tests.log" ctest --test-dir build --output-on-failure -j"$jobs"

# From here the sanitizer build, whose tests come after it, has the cores;
# the fuzz targets and the Release build take what it leaves idle.
# Coverage-guided fuzzing with clang's libFuzzer: a fixed time per target,
# once the sanitizer tests are over (the voice's fuzz target times each Say,
# and a machine busy compiling stretches that).
sanitized=$logs/sanitizer-tests-ended
rm -f "$sanitized"
fuzz() {
  MOLO_FUZZ_BUILD_ONLY=1 MOLO_JOBS=$((jobs / 2 + 1)) nice -n 15 bash tools/fuzz.sh 20
  until [ -e "$sanitized" ]; do sleep 0.5; done
  bash tools/fuzz.sh 20
}
step "fuzzing" "$logs/fuzz.log" fuzz

# Release, as play.sh and the benchmarks build it: only compiled here.
release() {
  cmake -S . -B build-release-check -DCMAKE_BUILD_TYPE=Release -DMOLO_WERROR=$werror >/dev/null
  nice -n 15 cmake --build build-release-check -j$((jobs / 2 + 1))
}
step "release build" "$logs/release.log" release

# The sanitizer build needs no display back-end: the tests run headless.
cmake -S . -B build-sanitize -DMOLO_SANITIZE=ON -DMOLO_WITH_SDL=OFF -DMOLO_WERROR=$werror >/dev/null
cmake --build build-sanitize -j"$jobs"
sanitizer_tests() {
  trap 'touch "$sanitized"' EXIT
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}
step "sanitizer tests" "$logs/sanitize.log" sanitizer_tests

finish
exit "$failed"
