#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root and checks the installed
# game: its files and desktop entry, that it keeps running past the start-up
# screen when started in its data folder, and that it stops with a clear
# message when started anywhere else.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$build"
rm -f molo_*.deb
cpack -G DEB >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls molo_*.deb)
dpkg-deb -I "$deb" | grep -q 'Depends:.*libsdl2' || { echo "the package does not depend on SDL2"; exit 1; }
for voice in libespeak-ng1 espeak-ng-data; do
  dpkg-deb -I "$deb" | grep -q "Depends:.*$voice" || { echo "the package does not depend on $voice"; exit 1; }
done
dpkg -x "$deb" "$scratch/root"
root=$scratch/root

for f in usr/games/molo usr/share/games/molo/help.txt usr/share/games/molo/velto.bmp \
         usr/share/games/molo/vis10.bmp usr/share/games/molo/zes20.bmp \
         usr/share/applications/molo.desktop usr/share/icons/hicolor/48x48/apps/molo.png \
         usr/share/icons/hicolor/128x128/apps/molo.png usr/share/icons/hicolor/256x256/apps/molo.png; do
  [ -e "$root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done
desktop=$root/usr/share/applications/molo.desktop
grep -qx 'Path=/usr/share/games/molo' "$desktop" || { echo "desktop entry: wrong Path"; exit 1; }
grep -qx 'Exec=/usr/games/molo' "$desktop" || { echo "desktop entry: wrong Exec"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Started in its data folder it is still running after the three-second start-up screen.
(cd "$root/usr/share/games/molo" && exec "$root/usr/games/molo") >"$scratch/out.log" 2>&1 &
game=$!
sleep 4.5
if ! kill -0 "$game" 2>/dev/null; then
  echo "the installed game stopped early:"; cat "$scratch/out.log"; exit 1
fi
kill "$game"; wait "$game" 2>/dev/null || true

# Started from an empty folder it names the missing file and the folder.
mkdir "$scratch/empty"
set +e
(cd "$scratch/empty" && exec "$root/usr/games/molo") >"$scratch/err.log" 2>&1
status=$?
set -e
[ "$status" -ne 0 ] || { echo "started in an empty folder, the game exited 0"; exit 1; }
grep -q "File not found: help.txt (in $scratch/empty)" "$scratch/err.log" ||
  { echo "unexpected message:"; cat "$scratch/err.log"; exit 1; }
echo "package test passed: $deb"
