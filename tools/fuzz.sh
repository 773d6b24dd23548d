#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs them all at once for the given time,
# each from its seed corpus in tests/fuzz/corpus/TARGET.
#   tools/fuzz.sh SECONDS [TARGET...]     (targets: picture help drawstring typed_number settings language_file
#                                          voice_frames voice_text)
# voice_text runs the real voice engine (molo-voice, built beside it under
# the same sanitizers) and says at the end how often espeak-ng lost it.
# New inputs go to a scratch copy of each corpus, not into the repo. A finding
# stops its target and leaves the input in build-fuzz/findings/; replay it
# with build-fuzz/TARGET_fuzz FILE, and once fixed add it to the corpus.
# MOLO_JOBS compilers build the targets at once (all cores unless set);
# with MOLO_FUZZ_BUILD_ONLY=1 the targets are only built.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(picture help drawstring typed_number settings language_file voice_frames voice_text)
build=build-fuzz

CXX=clang++-14 cmake -S . -B "$build" -DMOLO_FUZZ=ON -DMOLO_WITH_SDL=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${MOLO_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}" >/dev/null
[ -z "${MOLO_FUZZ_BUILD_ONLY:-}" ] || exit 0

scratch=$(mktemp -d /tmp/molo-fuzz-run-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
findings="$PWD/$build/findings"
mkdir -p "$findings"
pids=()
for t in "${targets[@]}"; do
  cp -r "tests/fuzz/corpus/$t" "$scratch/$t"
  options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/$t-")
  # A logo picture file is up to 16,127 bytes; a text said is a help page at most.
  [ "$t" = picture ] && options+=(-max_len=17000)
  [ "$t" = voice_text ] && options+=(-max_len=500)
  "$build/${t}_fuzz" "${options[@]}" "$scratch/$t" >"$scratch/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  result=ok
  wait "${pids[$i]}" || { result=FAILED; status=1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log")
  found=$(ls "$scratch/$t" | wc -l)
  echo "fuzz: $t: ${runs:-?} executions in $seconds s, corpus $found inputs, $result"
  grep '^voice_text: .* texts' "$scratch/$t.log" | sed 's/^/fuzz: /' || true
  if [ $result = FAILED ]; then
    grep -v '^#[0-9]' "$scratch/$t.log" | tail -40
  fi
done
exit $status
