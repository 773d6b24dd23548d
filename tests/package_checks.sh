#!/usr/bin/env bash
# The package test's own checks on small made-up trees and traces: that each
# fault there is found and told with the file or the package it concerns,
# and that what is right is not told. (The package test itself runs them on
# MOLO's tree and on a real build.)
#   package_checks.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without
#                                             python3-debian or licensecheck)
set -euo pipefail
source=$(cd "$2" && pwd)
checks=$source/tests/install
python=/usr/bin/python3
skip() {
  echo "SKIP: $*"
  exit 77
}
"$python" -c 'import debian.copyright' 2>/dev/null || skip "python3-debian is not installed (tools/install-deps.sh test)"
command -v licensecheck >/dev/null || skip "licensecheck is not installed (tools/install-deps.sh test)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
# expect OUTPUT LINE...: each line is in the output; told: "missing: LINE".
expect() {
  local output=$1 line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$output" || { echo "$case: missing: $line"; fail=1; }
  done
}
# none OUTPUT PATTERN...: no line of the output matches a pattern.
none() {
  local output=$1 pattern
  shift
  for pattern in "$@"; do
    ! grep -q -- "$pattern" <<<"$output" || { echo "$case: told of $pattern:"; sed 's/^/  | /' <<<"$output"; fail=1; }
  done
}

# A tree whose copyright file has a pattern that matches nothing and a
# licence without its text, and whose files hold a GPL-2+ notice the file
# does not give and the note of a font the build does not merge; the build
# merged a console font and drew shaped texts from a font without notes.
tree=$scratch/tree
mkdir -p "$tree/debian" "$tree/src/voice" "$tree/data/font/console"
cat >"$tree/debian/copyright" <<'EOF'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *
Copyright: 2026 MOLO developers
License: Expat

Files: gone/*
Copyright: 2026 MOLO developers
License: Expat

Files: src/voice/*
Copyright: 2026 MOLO developers
License: GPL-3+

Files: data/font/console/Kept-Font16.txt data/font/console/Old-Font16.txt
Copyright: 2000 A font maker
License: public-domain
 Made from a hex font, which makes it public domain.

License: Expat
 Permission is hereby granted, free of charge, to any person obtaining a
 copy of this software, to deal in the Software without restriction.
EOF
echo 'int main() { return 0; }' >"$tree/src/main.c"
echo 'int speak() { return 0; }' >"$tree/src/voice/speak.c"
cat >"$tree/src/borrowed.c" <<'EOF'
/* Copyright (C) 1999 Someone Else
 *
 * This program is free software; you can redistribute it and/or modify
 * it under the terms of the GNU General Public License as published by
 * the Free Software Foundation; either version 2 of the License, or
 * (at your option) any later version.
 */
EOF
echo 'Kept-Font16: a console font.' >"$tree/data/font/console/Kept-Font16.txt"
echo 'Old-Font16: a console font.' >"$tree/data/font/console/Old-Font16.txt"
(cd "$tree" && find . -type f | sed 's|^\./||') >"$scratch/files"
printf '%s\n' Kept-Font16 New-Font16 molo-glyphs >"$scratch/fonts-used"
echo Shaping-Bold >"$scratch/shaping-fonts-used"

case="the copyright file against its tree"
status=0
output=$("$python" "$checks/copyright_check.py" "$tree" "$scratch/files" "$scratch/fonts-used" \
  "$scratch/shaping-fonts-used") || status=$?
[ "$status" -eq 1 ] || { echo "$case: exit status $status"; fail=1; }
expect "$output" \
  'copyright_check: debian/copyright: the pattern gone/* matches no file of the tree' \
  'copyright_check: debian/copyright: the licence GPL-3+ (for src/voice/*) has no text' \
  'copyright_check: src/borrowed.c: licensecheck finds GPL-2+, which debian/copyright does not give for it (Expat)' \
  'copyright_check: data/font/console/New-Font16.txt: missing; the build merges the font New-Font16 into the text font' \
  'copyright_check: data/font/console/Old-Font16.txt: the build merges no glyph of the font Old-Font16' \
  'copyright_check: data/font/shaping/Shaping-Bold.txt: missing; the build draws shaped texts from the font Shaping-Bold'
none "$output" 'src/main.c' 'speak.c' 'Kept-Font16' 'molo-glyphs' 'licence Expat' 'public-domain'

case="a copyright file Debian's parser cannot read"
printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\nFiles: *\n' \
  >"$tree/debian/copyright"
status=0
output=$("$python" "$checks/copyright_check.py" "$tree" "$scratch/files") || status=$?
[ "$status" -eq 1 ] || { echo "$case: exit status $status"; fail=1; }
grep -q '^copyright_check: debian/copyright: ' <<<"$output" || { echo "$case: not told: $output"; fail=1; }

# A build that links libseccomp-dev's library and whose own font tool reads
# console-setup-linux's font without naming either package, and names
# libsdl2-dev, whose header only CMake's search opened. Its compiler
# read zlib1g-dev's header, which it names; libgtest-dev it names for its
# tests, which the nocheck profile leaves out.
for package in zlib1g-dev libsdl2-dev libseccomp-dev libgtest-dev console-setup-linux; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    skip "$package is not installed (tools/install-deps.sh test)"
done
mkdir -p "$scratch/source/debian"
cat >"$scratch/source/debian/control" <<'EOF'
Source: made-up
Build-Depends:
 libgtest-dev <!nocheck>,
 libsdl2-dev,
 zlib1g-dev,

Package: made-up
Architecture: any
EOF
cat >"$scratch/trace" <<'EOF'
10<cc1plus> openat(AT_FDCWD, "/usr/include/zlib.h", O_RDONLY|O_NOCTTY) = 3
11<make> execve("/usr/bin/ld", ["ld"], 0x1 /* 1 var */) = 0
11<ld> openat(AT_FDCWD, "/usr/lib/x86_64-linux-gnu/libseccomp.so", O_RDONLY <unfinished ...>
12<cmake> openat(AT_FDCWD, "/usr/include/SDL2/SDL.h", O_RDONLY) = 3
13<sh> execve("./fontgen", ["./fontgen"], 0x1 /* 1 var */) = 0
13<fontgen> openat(AT_FDCWD, "/usr/share/consolefonts/Uni2-VGA16.psf.gz", O_RDONLY) = 3
EOF
case="Build-Depends against a build's trace"
status=0
output=$("$python" "$checks/build_depends.py" "$scratch/source" "$scratch/trace" nocheck) || status=$?
[ "$status" -eq 1 ] || { echo "$case: exit status $status"; fail=1; }
expect "$output" \
  'build_depends: the build (ld) used /usr/lib/x86_64-linux-gnu/libseccomp.so (of libseccomp-dev), which no package of Build-Depends brings' \
  'build_depends: the build (fontgen) used /usr/share/consolefonts/Uni2-VGA16.psf.gz (of console-setup-linux), which no package of Build-Depends brings' \
  'build_depends: Build-Depends names libsdl2-dev, of which the build used no file'
none "$output" 'zlib' 'gtest' 'make'
exit "$fail"
