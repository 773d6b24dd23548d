#!/usr/bin/env bash
# Starts the whole program headless with a bad logo picture in its folder and
# checks that it stops at start-up with a non-zero exit and a clear message
# naming the file; with the shipped pictures it runs to its normal end.
#   bad_pictures.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A 16-bit number as two bytes, low byte first.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }

# write_picture FILE LENGTH WIDTH HEIGHT DATA: the header's length, then a
# record claiming WIDTH x HEIGHT pixels, DATA bytes of data in all.
write_picture() {
  {
    printf '\xfd\x00\x00\x00\x00'
    le16 "$2"; le16 "$3"; le16 "$4"
    head -c $(($5 - 4)) /dev/zero
  } >"$1"
}

fail=0
# Case ......... Length Width Height Data   Message (blanks as _)
while read -r name length width height data message; do
  rm -rf "$scratch/run" && mkdir "$scratch/run" && cp -r "$source/data/." "$scratch/run/"
  case $name in
    missing) rm "$scratch/run/velto.bmp" ;;
    *) write_picture "$scratch/run/velto.bmp" "$length" "$width" "$height" "$data" ;;
  esac
  set +e
  (cd "$scratch/run" && printf 'key Enter\n' | "$build/molo-shot" -) >/dev/null 2>"$scratch/err"
  status=$?
  set -e
  if [ "$status" -eq 0 ] || ! grep -q "^${message//_/ }" "$scratch/err"; then
    echo "$name: exit $status, message: $(cat "$scratch/err")"
    fail=1
  fi
done <<'CASES'
missing           0     0   0    0     File_not_found:_velto.bmp
truncated         8004  400 40   5000  Bad_file_mode:_velto.bmp
over_the_buffer   16121 400 80   16121 Bad_file_mode:_velto.bmp
record_too_large  4000  400 40   4000  Bad_file_mode:_velto.bmp
too_tall          408   8   101  408   Illegal_function_call
too_wide          2644  521 10   2644  Illegal_function_call
CASES

# The shipped pictures start the program and let it end normally.
(cd "$source/data" && printf 'key Enter\n' | "$build/molo-shot" -) >"$scratch/out" 2>&1 ||
  { echo "with the shipped pictures: $(cat "$scratch/out")"; fail=1; }
exit $fail
