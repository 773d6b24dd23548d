#!/usr/bin/env bash
# The Debian package, built as Debian builds it from a clean copy of the
# tree and checked as a Debian maintainer would:
# - built twice side by side (dpkg-buildpackage, without the project's tests,
#   which the test command runs anyway): once whole (source and binary),
#   traced, for Build-Depends (build_depends.py); once binary only, in
#   another folder, 400 days later by the clock, with another umask, locale,
#   time zone and number of jobs. The .deb files must be the same byte for
#   byte; where not, the differing files are named and diffoscope says how;
# - debian/copyright read by Debian's parser and held against the tree and
#   licensecheck (copyright_check.py), and installed as it stands;
# - lintian -I --pedantic on the .changes (with it the .dsc and the .deb
#   files) without a single tag but the documented overrides;
# - the package's contents: the programs hardened, the manual page, the
#   AppStream metadata, the desktop entry, the browser build, one version in
#   all; the unpacked game started from any folder finds its files and its
#   voice engine, and without its files beside it names every folder it
#   looked in;
# - debian/tests run by autopkgtest (null runner) against the package
#   installed in a private copy of this system (an overlay of / in a mount
#   namespace of its own), which needs root: without, that part is skipped.
#   package_test.sh [SOURCE_DIR]   (default: the tree it is in)
#   MOLO_PACKAGE_JOBS: compilers per build (half the cores unless set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "${1:-$here/../..}" && pwd)
scratch=$(mktemp -d)
started=$SECONDS
pids=()
# The builds and autopkgtest run in sessions of their own, ended whole.
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "package test: $*"
  exit 1
}
# show LOG: the end of a log, for a step that failed.
show() { tail -n 40 "$1" | sed 's/^/  | /'; }
jobs=${MOLO_PACKAGE_JOBS:-$((($(nproc) + 1) / 2))}
python=/usr/bin/python3

# The tree's files: git's own (tracked, and new ones not ignored) where the
# tree is a git checkout, else every file but those of build folders.
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && xargs -0 -r sh -c 'for f; do [ -f "$f" ] && printf "%s\n" "$f"; done' sh) >"$scratch/files"
else
  (cd "$source" && find . -path ./.git -prune -o \( -name 'build*' -o -name 'obj-*' \) -prune -o -type f -print |
    sed 's|^\./||') >"$scratch/files"
fi
# Each build in a folder of its own: its files land beside the tree.
a=$scratch/a/molo
b=$scratch/b/a-longer/folder-name
out_a=$(dirname "$a") out_b=$(dirname "$b")
mkdir -p "$a" "$b"
(cd "$source" && tar -cf "$scratch/tree.tar" -T "$scratch/files")
tar -xf "$scratch/tree.tar" -C "$a"
tar -xf "$scratch/tree.tar" -C "$b"

# Build A: whole (source and binary), traced for the Build-Depends check.
(
  cd "$a"
  umask 022
  exec setsid env LC_ALL=C.UTF-8 TZ=UTC DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    strace -f -qq -Y --seccomp-bpf -e trace=openat,execve -e status=successful \
      -o "$scratch/trace" dpkg-buildpackage -us -uc -Pnocheck
) >"$scratch/build-a.log" 2>&1 &
build_a=$!
pids+=("$build_a")
# Build B: binary only, everything else that may leak into a build changed.
(
  cd "$b"
  umask 002
  exec setsid env LC_ALL=C LANG=fr_CH.UTF-8 TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="nocheck parallel=$((jobs > 2 ? jobs - 1 : jobs))" \
    faketime -f +400d dpkg-buildpackage -us -uc -b -Pnocheck
) >"$scratch/build-b.log" 2>&1 &
build_b=$!
pids+=("$build_b")

wait "$build_a" || { show "$scratch/build-a.log"; fail "dpkg-buildpackage -us -uc failed in $a"; }
a_done=$SECONDS
cd "$out_a"
deb=molo_1.0_amd64.deb
for f in molo_1.0.dsc molo_1.0.tar.xz molo_1.0_amd64.changes "$deb" molo-dbgsym_1.0_amd64.deb; do
  [ -e "$f" ] || fail "the build made no $f"
done

# The source package holds the whole tree (dpkg-source leaves out git's own
# files and debian/source/options the build folders, nothing else).
tar -tJf molo_1.0.tar.xz | sed -n 's|^[^/]*/||p' | grep -v '/$' | LC_ALL=C sort >"$scratch/in-source"
left_out=$(grep -v '\(^\|/\)\.gitignore$' "$scratch/files" | LC_ALL=C sort | LC_ALL=C comm -23 - "$scratch/in-source")
[ -z "$left_out" ] || fail "the source package leaves out: $left_out"

# Beside each other: lintian, the copyright file, Build-Depends, autopkgtest.
# Lintian's note about running as root is not a tag.
lintian -I --pedantic --tag-display-limit 0 molo_1.0_amd64.changes >"$scratch/lintian.log" 2>&1 &
lintian=$!
pids+=("$lintian")
obj=$a/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
"$python" "$here/copyright_check.py" "$a" "$scratch/files" "$obj/fonts_used.txt" "$obj/shaping_fonts_used.txt" \
  >"$scratch/copyright.log" 2>&1 &
copyright=$!
pids+=("$copyright")
"$python" "$here/build_depends.py" "$a" "$scratch/trace" nocheck >"$scratch/depends.log" 2>&1 &
depends=$!
pids+=("$depends")

# autopkgtest against the package installed in a throwaway copy of this
# system: an overlay of / whose changes go to a tmpfs, in a mount namespace
# that ends with it.
run_autopkgtest() {
  local ov=$scratch/overlay
  mkdir -p "$ov"
  mount -t tmpfs tmpfs "$ov"
  mkdir "$ov/upper" "$ov/work" "$ov/root"
  mount -t overlay overlay -o "lowerdir=/,upperdir=$ov/upper,workdir=$ov/work" "$ov/root"
  local m
  for m in proc sys dev run tmp; do mount --rbind "/$m" "$ov/root/$m"; done
  # The built package and the tree, wherever the scratch folder is.
  mkdir -p "$ov/root$scratch"
  mount --bind "$scratch" "$ov/root$scratch"
  chroot "$ov/root" env DEBIAN_FRONTEND=noninteractive dpkg -i "$out_a/$deb"
  chroot "$ov/root" autopkgtest -B "$a/" -- null
}
export -f run_autopkgtest
same_fs() { [ "$(stat -c %d /)" = "$(stat -c %d "$1")" ]; }
if [ "$(id -u)" -ne 0 ]; then
  autopkgtest_skipped="it installs the package in a private copy of the system, which needs root"
elif ! same_fs /usr || ! same_fs /etc || ! same_fs /var; then
  autopkgtest_skipped="/usr, /etc and /var are not all on the root file system, which the private copy is made of"
else
  autopkgtest_skipped=
  scratch=$scratch out_a=$out_a deb=$deb a=$a setsid unshare -m --propagation private bash -c run_autopkgtest \
    >"$scratch/autopkgtest.log" 2>&1 &
  autopkgtest=$!
  pids+=("$autopkgtest")
fi

# The package's contents, unpacked.
info=$(dpkg-deb -I "$deb")
root=$scratch/root
dpkg-deb -x "$deb" "$root"
app=org.molo_game.molo
for f in usr/games/molo usr/libexec/molo/molo-voice usr/share/lintian/overrides/molo usr/share/games/molo/help.txt \
         usr/share/games/molo/velto.bmp usr/share/games/molo/vis10.bmp usr/share/games/molo/zes20.bmp \
         usr/share/games/molo/presets/first-numbers.conf \
         usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
         usr/share/man/man6/molo.6.gz usr/share/doc/molo/copyright usr/share/doc/molo/changelog.gz \
         usr/share/icons/hicolor/48x48/apps/molo.png \
         usr/share/icons/hicolor/128x128/apps/molo.png usr/share/icons/hicolor/256x256/apps/molo.png \
         usr/share/molo/web/index.html usr/share/molo/web/molo.js usr/share/molo/web/molo.wasm \
         usr/share/molo/web/molo.data usr/share/molo/web/service-worker.js \
         usr/share/molo/web/manifest.webmanifest usr/share/molo/web/icon-512.png etc/molo/web/molo.conf; do
  [ -e "$root/$f" ] || fail "missing from the package: /$f"
done
# The page's settings file is the school's, kept through upgrades.
[ "$(readlink "$root/usr/share/molo/web/molo.conf")" = /etc/molo/web/molo.conf ] ||
  fail "/usr/share/molo/web/molo.conf is no link to /etc/molo/web/molo.conf"
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)
grep -qx /etc/molo/web/molo.conf <<<"$conffiles" || fail "/etc/molo/web/molo.conf is no conffile"
cmp -s "$root/usr/share/doc/molo/copyright" "$source/debian/copyright" ||
  fail "the installed copyright file is not debian/copyright"

grep -q 'Depends:.*libsdl2' <<<"$info" || fail "the package does not depend on SDL2"
# ICU orders the languages' names at build time only: the game links none.
! grep -q 'Depends:.*libicu' <<<"$info" || fail "the package depends on ICU, which only the build needs"
# The voice engine links Debian's espeak-ng and libseccomp, so that their
# security updates reach it; espeak-ng's data comes apart.
for voice in espeak-ng-data libespeak-ng1 libseccomp2; do
  grep -q "Depends:.*$voice" <<<"$info" || fail "the package does not depend on $voice"
done
[ ! -e "$root/usr/libexec/molo/molo-voice-probe" ] || fail "the engine's test build is in the package"
readelf -d "$root/usr/libexec/molo/molo-voice" | grep -q 'NEEDED.*libespeak-ng\.so\.1' ||
  fail "the voice engine does not link Debian's libespeak-ng"
# Hardened as Debian's packages are: bind now and relro, and fortified calls.
for program in usr/games/molo usr/libexec/molo/molo-voice; do
  # Each read once: grep -q leaving a pipe early would fail it under pipefail.
  dynamic=$(readelf -d "$root/$program") segments=$(readelf -l "$root/$program") symbols=$(nm -D "$root/$program")
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "/$program is not linked with -z now"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "/$program is not linked with -z relro"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "/$program has no fortified calls"
done

# The manual page: groff and man say nothing about it, and it renders.
gzip -dc "$root/usr/share/man/man6/molo.6.gz" >"$scratch/molo.6"
groff -ww -z -man "$scratch/molo.6" 2>"$scratch/groff.log" || fail "groff failed on the manual page"
[ ! -s "$scratch/groff.log" ] || { show "$scratch/groff.log"; fail "groff warned about the manual page"; }
MANWIDTH=80 MANPAGER=cat man --warnings -l "$root/usr/share/man/man6/molo.6.gz" >"$scratch/man.txt" \
  2>"$scratch/man.log" || { show "$scratch/man.log"; fail "man -l failed"; }
[ ! -s "$scratch/man.log" ] || { show "$scratch/man.log"; fail "man -l warned"; }
grep -q '^MOLO(6)' "$scratch/man.txt" || fail "man -l rendered no MOLO(6) page"
grep -q -- '--kiosk' "$scratch/man.txt" || fail "the manual page does not tell of --kiosk"

# The AppStream metadata validates without warnings, offline.
metainfo=$root/usr/share/metainfo/$app.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { show "$scratch/appstream.log"; fail "appstreamcli validate failed"; }
if grep -E '^[EW]: ' "$scratch/appstream.log"; then fail "appstreamcli validate warned"; fi
# Name and summary in every language of the PO files, as the desktop entry has them.
desktop=$root/usr/share/applications/$app.desktop
paragraphs=$(grep -c '<\(p\|li\)>' "$source/data/install/$app.metainfo.xml")
for code in $(grep -v '^#' "$source/po/LINGUAS"); do
  grep -q "<summary xml:lang=\"$code\">." "$metainfo" || fail "the AppStream metadata has no summary in $code"
  grep -q "^Name\[$code\]=." "$desktop" || fail "the desktop entry has no Name[$code]"
  [ "$(grep -c "<\(p\|li\) xml:lang=\"$code\">" "$metainfo")" -eq "$paragraphs" ] ||
    fail "the AppStream description is not translated whole into $code"
done

grep -qx 'Exec=/usr/games/molo' "$desktop" || fail "desktop entry: wrong Exec"
grep -qx 'Path=/usr/share/games/molo' "$desktop" || fail "desktop entry: wrong Path"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || true
[ ! -s "$scratch/desktop.log" ] || { show "$scratch/desktop.log"; fail "desktop-file-validate had something to say"; }

printed=$("$root/usr/games/molo" --version)
[ "$printed" = "molo 1.0" ] || fail "molo --version does not print 'molo 1.0'"
# The package, its changelog and its AppStream release all carry the program's version.
version=${printed#molo }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
gzip -dc "$root/usr/share/doc/molo/changelog.gz" | head -1 | grep -q "^molo ($version) " ||
  fail "the changelog's latest entry is not for $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream metadata has no release $version"

# Started in FOLDER, the unpacked game is still running after its
# three-second start-up screen, so it found its files, and its voice engine
# from its own folder; both folders at once.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir "$scratch/empty"
started_in=()
for folder in "$scratch/empty" "$root/usr/share/games/molo"; do
  log=$scratch/run-${#started_in[@]}.log
  (cd "$folder" && exec "$root/usr/games/molo") >"$log" 2>&1 &
  started_in+=("$!:$folder:$log")
  pids+=("$!")
done
sleep 4.5
for run in "${started_in[@]}"; do
  IFS=: read -r game folder log <<<"$run"
  kill -0 "$game" 2>/dev/null || { show "$log"; fail "started in $folder, the unpacked game stopped early"; }
  kill "$game"
  wait "$game" 2>/dev/null || true
  if grep -q 'no voice' "$log"; then show "$log"; fail "started in $folder, no voice"; fi
done

# The program alone, without its files beside it, names the folders it looked in.
mkdir -p "$scratch/alone/games"
cp "$root/usr/games/molo" "$scratch/alone/games/"
status=0
(cd "$scratch/empty" && exec "$scratch/alone/games/molo") >"$scratch/err.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "started without its files, the game exited $status"
grep -qF "File not found: help.txt (looked in $scratch/alone/share/games/molo; $scratch/empty holds no help.txt)" \
  "$scratch/err.log" || { show "$scratch/err.log"; fail "started without its files, an unexpected message"; }

wait "$copyright" || { show "$scratch/copyright.log"; fail "debian/copyright does not hold against the tree"; }
wait "$depends" || { show "$scratch/depends.log"; fail "Build-Depends does not match what the build used"; }
wait "$lintian" || true
if grep -E '^[A-Z]: ' "$scratch/lintian.log"; then fail "lintian found something to say"; fi

# The second build: the same .deb files, byte for byte.
wait "$build_b" || { show "$scratch/build-b.log"; fail "dpkg-buildpackage -us -uc -b failed in $b"; }
b_done=$SECONDS
for package in "$deb" molo-dbgsym_1.0_amd64.deb; do
  cmp -s "$out_a/$package" "$out_b/$package" && continue
  dpkg-deb -R "$out_a/$package" "$scratch/unpacked-a"
  dpkg-deb -R "$out_b/$package" "$scratch/unpacked-b"
  echo "package test: $package differs between two builds of the same tree; the files that differ:"
  diff -rq --no-dereference "$scratch/unpacked-a" "$scratch/unpacked-b" | sed "s|$scratch/unpacked-[ab]/||g; s/^/  /" || true
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$out_a/$package" "$out_b/$package" 2>&1 | head -n 80 | sed 's/^/  | /' || true
  fi
  exit 1
done

if [ -n "$autopkgtest_skipped" ]; then
  echo "package test: autopkgtest skipped: $autopkgtest_skipped"
else
  wait "$autopkgtest" || { show "$scratch/autopkgtest.log"; fail "autopkgtest failed"; }
  sed -n '/@@@@ summary/,$p' "$scratch/autopkgtest.log" | tail -n +2 | sed 's/^/  autopkgtest: /'
fi
echo "package test passed: the first build took $((a_done - started)) s, the second $((b_done - started)) s, all $((SECONDS - started)) s"
