#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root and checks it as Debian
# would: lintian without a single tag, even informational and pedantic ones
# (but the documented override for help.txt), the programs hardened, the
# manual page, the AppStream metadata, the desktop entry, one version in
# all; then the installed game: its version, that it keeps running past the
# start-up screen started from any folder with its voice engine found, and
# that without its files beside it, it names every folder it looked in.
#   package_test.sh BUILD_DIR FONTS-USED.txt
set -euo pipefail
build=$(cd "$1" && pwd)
fonts_used=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "$*"
  exit 1
}

cd "$build"
rm -f molo_*.deb
cpack -G DEB >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls molo_*.deb)
# Read once: grep -q leaving a pipe early would fail the pipe under pipefail.
info=$(dpkg-deb -I "$deb")
grep -q 'Depends:.*libsdl2' <<<"$info" || fail "the package does not depend on SDL2"
# ICU orders the languages' names at build time only: the game links none.
! grep -q 'Depends:.*libicu' <<<"$info" || fail "the package depends on ICU, which only the build needs"
# The voice engine links Debian's espeak-ng and libseccomp, so that their
# security updates reach it; espeak-ng's data comes apart.
for voice in espeak-ng-data libespeak-ng1 libseccomp2; do
  grep -q "Depends:.*$voice" <<<"$info" || fail "the package does not depend on $voice"
done
dpkg -x "$deb" "$scratch/root"
root=$scratch/root
app=org.molo_game.molo

for f in usr/games/molo usr/libexec/molo/molo-voice usr/share/lintian/overrides/molo usr/share/games/molo/help.txt usr/share/games/molo/velto.bmp \
         usr/share/games/molo/vis10.bmp usr/share/games/molo/zes20.bmp \
         usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
         usr/share/man/man6/molo.6.gz usr/share/doc/molo/copyright usr/share/doc/molo/changelog.gz \
         usr/share/icons/hicolor/48x48/apps/molo.png \
         usr/share/icons/hicolor/128x128/apps/molo.png usr/share/icons/hicolor/256x256/apps/molo.png; do
  [ -e "$root/$f" ] || fail "missing from the package: /$f"
done
[ ! -e "$root/usr/libexec/molo/molo-voice-probe" ] || fail "the engine's test build is in the package"
readelf -d "$root/usr/libexec/molo/molo-voice" | grep -q 'NEEDED.*libespeak-ng\.so\.1' ||
  fail "the voice engine does not link Debian's libespeak-ng"

# Debian's own checks, with every tag shown; lintian's note about running as
# root is not a tag.
lintian -I --pedantic --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || true
if grep -E '^[A-Z]: ' "$scratch/lintian.log"; then fail "lintian found something to say"; fi
# Hardened as Debian's packages are: bind now and relro, and fortified calls.
for program in usr/games/molo usr/libexec/molo/molo-voice; do
  # Each read once, as above.
  dynamic=$(readelf -d "$root/$program") segments=$(readelf -l "$root/$program") symbols=$(nm -D "$root/$program")
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "/$program is not linked with -z now"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "/$program is not linked with -z relro"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "/$program has no fortified calls"
done

# The manual page: groff and man say nothing about it, and it renders.
gzip -dc "$root/usr/share/man/man6/molo.6.gz" >"$scratch/molo.6"
groff -ww -z -man "$scratch/molo.6" 2>"$scratch/groff.log" || fail "groff failed on the manual page"
[ ! -s "$scratch/groff.log" ] || { cat "$scratch/groff.log"; fail "groff warned about the manual page"; }
MANWIDTH=80 MANPAGER=cat man --warnings -l "$root/usr/share/man/man6/molo.6.gz" >"$scratch/man.txt" \
  2>"$scratch/man.log" || { cat "$scratch/man.log"; fail "man -l failed"; }
[ ! -s "$scratch/man.log" ] || { cat "$scratch/man.log"; fail "man -l warned"; }
grep -q '^MOLO(6)' "$scratch/man.txt" || fail "man -l rendered no MOLO(6) page"
grep -q -- '--kiosk' "$scratch/man.txt" || fail "the manual page does not tell of --kiosk"

# The AppStream metadata validates without warnings, offline.
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate failed"; }
if grep -E '^[EW]: ' "$scratch/appstream.log"; then fail "appstreamcli validate warned"; fi
# Name and summary in every language of the PO files, as the desktop entry has them.
for code in $(grep -v '^#' "$source/po/LINGUAS"); do
  grep -q "<summary xml:lang=\"$code\">." "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the AppStream metadata has no summary in $code"
  grep -q "^Name\[$code\]=." "$root/usr/share/applications/$app.desktop" ||
    fail "the desktop entry has no Name[$code]"
  [ "$(grep -c "<\(p\|li\) xml:lang=\"$code\">" "$root/usr/share/metainfo/$app.metainfo.xml")" -eq \
    "$(grep -c '<\(p\|li\)>' "$source/data/install/$app.metainfo.xml")" ] ||
    fail "the AppStream description is not translated whole into $code"
done

# The copyright file names every console font a glyph was taken from, and no other.
copyright=$root/usr/share/doc/molo/copyright
while read -r font; do
  [ "$font" = molo-glyphs ] && continue
  grep -q "$font" "$copyright" || fail "the copyright file does not name the font $font"
done <"$fonts_used"
for font in $(grep -o '[A-Za-z0-9]*-\(VGA\|Fixed\|Goha\)16' "$copyright" | sort -u); do
  grep -qx "$font" "$fonts_used" || fail "the copyright file names the font $font, which the build does not use"
done
# And every font a shaped text's glyph was drawn from.
while read -r font; do
  grep -q "$font" "$copyright" || fail "the copyright file does not name the shaping font $font"
done <"$build/shaping_fonts_used.txt"

desktop=$root/usr/share/applications/$app.desktop
grep -qx 'Exec=/usr/games/molo' "$desktop" || fail "desktop entry: wrong Exec"
grep -qx 'Path=/usr/share/games/molo' "$desktop" || fail "desktop entry: wrong Path"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || true
[ ! -s "$scratch/desktop.log" ] || { cat "$scratch/desktop.log"; fail "desktop-file-validate had something to say"; }

printed=$("$root/usr/games/molo" --version)
[ "$printed" = "molo 1.0" ] || fail "molo --version does not print 'molo 1.0'"
# The package, its changelog and its AppStream release all carry the program's version.
version=${printed#molo }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
gzip -dc "$root/usr/share/doc/molo/changelog.gz" | head -1 | grep -q "^molo ($version) " ||
  fail "the changelog's latest entry is not for $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app.metainfo.xml" ||
  fail "the AppStream metadata has no release $version"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# still_running FOLDER: started in FOLDER, the installed game is still
# running after its three-second start-up screen, so it found its files.
still_running() {
  (cd "$1" && exec "$root/usr/games/molo") >"$scratch/out.log" 2>&1 &
  local game=$!
  sleep 4.5
  if ! kill -0 "$game" 2>/dev/null; then
    echo "started in $1, the installed game stopped early:"; cat "$scratch/out.log"; exit 1
  fi
  kill "$game"; wait "$game" 2>/dev/null || true
  # The voice engine was found from the installed program's folder.
  if grep -q 'no voice' "$scratch/out.log"; then cat "$scratch/out.log"; fail "started in $1, no voice"; fi
}
mkdir "$scratch/empty"
still_running "$scratch/empty"
still_running "$root/usr/share/games/molo"

# The program alone, without its files beside it, names the folders it looked in.
mkdir -p "$scratch/alone/games"
cp "$root/usr/games/molo" "$scratch/alone/games/"
set +e
(cd "$scratch/empty" && exec "$scratch/alone/games/molo") >"$scratch/err.log" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "started without its files, the game exited $status"
grep -qF "File not found: help.txt (looked in $scratch/alone/share/games/molo; $scratch/empty holds no help.txt)" \
  "$scratch/err.log" || { echo "unexpected message:"; cat "$scratch/err.log"; exit 1; }
echo "package test passed: $deb"
