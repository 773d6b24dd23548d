#!/usr/bin/env bash
# Installs what MOLO needs to build, play and test, from Debian's packages,
# and checks that it is there. Run as root, or as a user who may use sudo.
#   tools/install-deps.sh [play|test]
set -euo pipefail

what=${1:-test}
packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libstb-dev zlib1g-dev console-setup-linux gettext
          libespeak-ng-dev libseccomp-dev espeak-ng-data libinih-dev libicu-dev libharfbuzz-dev libfreetype-dev
          libfribidi-dev fonts-noto-core xfonts-intl-chinese xfonts-intl-japanese xfonts-baekmuk)
if [ "$what" = test ]; then
  packages+=(libgtest-dev xvfb xdotool openbox icewm xterm x11-utils strace imagemagick dpkg-dev desktop-file-utils emscripten binaryen chromium nodejs
            clang-14 libclang-rt-14-dev lintian appstream man-db groff-base optipng
            debhelper python3-debian licensecheck diffoscope-minimal autopkgtest faketime zopfli)
  # Some builds of nodejs bring npm along; Debian's own needs its npm package.
  command -v npm > /dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please run this as root (sudo is not available)." >&2; exit 1; }
    sudo=(sudo)
  fi
  # console-setup-linux asks about the keyboard unless told not to.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq -o DPkg::Lock::Timeout=600
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
fi

# Check what the build relies on.
for f in /usr/include/SDL2/SDL.h /usr/include/stb/stb_image_write.h /usr/include/zlib.h /usr/bin/msgfmt \
         /usr/include/espeak-ng/speak_lib.h /usr/include/seccomp.h /usr/include/ini.h /usr/include/unicode/coll.h; do
  [ -e "$f" ] || { echo "Missing after install: $f" >&2; exit 1; }
done
# The console fonts the text font is merged from, each with its note.
for note in "$(dirname "$0")"/../data/font/console/*.txt; do
  font=$(basename "$note" .txt)
  [ -e "/usr/share/consolefonts/$font.psf.gz" ] || { echo "Missing after install: the console font $font" >&2; exit 1; }
done
if [ "$what" = test ]; then
  [ -e /usr/include/gtest/gtest.h ] || { echo "Missing after install: GoogleTest" >&2; exit 1; }
  [ -e /usr/include/unicode/rbnf.h ] || { echo "Missing after install: ICU's headers" >&2; exit 1; }
  compgen -G '/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
    { echo "Missing after install: clang 14's libFuzzer" >&2; exit 1; }
  for f in /usr/bin/emcc /usr/bin/chromium /usr/share/nodejs/acorn /usr/bin/lintian /usr/bin/appstreamcli \
           /usr/bin/man /usr/bin/groff /usr/bin/dh /usr/lib/python3/dist-packages/debian/copyright.py \
           /usr/bin/licensecheck /usr/bin/diffoscope /usr/bin/autopkgtest /usr/bin/faketime; do
    [ -e "$f" ] || { echo "Missing after install: $f" >&2; exit 1; }
  done
fi
