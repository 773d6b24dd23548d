#!/usr/bin/env bash
# Runs a desktop test script once for each of its case families, all at
# once, each with three X displays of its own to start its server on (the
# first family from :FIRST, the next from :FIRST+3, ...), and tells their
# outputs in order: it fails when one fails, and skips (exit 77) when all skip.
#   side_by_side.sh SCRIPT BUILD_DIR SOURCE_DIR FIRST FAMILY...
#     (runs SCRIPT BUILD_DIR SOURCE_DIR FAMILY DISPLAY for each)
set -euo pipefail
script=$1 build=$2 source=$3 display=$4
shift 4
outputs=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$outputs"' EXIT
for family in "$@"; do
  bash "$script" "$build" "$source" "$family" "$display" >"$outputs/$family" 2>&1 &
  pids+=($!)
  display=$((display + 3))
done
status=0 skipped=0 i=0
for family in "$@"; do
  result=0
  wait "${pids[$i]}" || result=$?
  i=$((i + 1))
  sed "s/^/[$family] /" "$outputs/$family"
  [ "$result" -ne 77 ] || skipped=$((skipped + 1))
  [ "$result" -eq 0 ] || [ "$result" -eq 77 ] || status=1
done
pids=()
[ "$status" -ne 0 ] || [ "$skipped" -lt "$#" ] || exit 77
exit $status
