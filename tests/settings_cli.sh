#!/usr/bin/env bash
# The settings for an adult at the command line: --check-config's lines and
# exit status, --show-config's origins and files, presets, and files that could hang
# (a FIFO, /dev/zero) answered at once; nothing here opens a window.
#   settings_cli.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, without the SDL build)
set -euo pipefail
build=$1
source=$2
molo=$build/molo
[ -x "$molo" ] || exit 77
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Open to other users, as a school's folder is: a closed one is a problem.
chmod 755 "$scratch"
# The user's file is this test's own; the system's is the machine's.
export XDG_CONFIG_HOME=$scratch/config
failed=0
problem() { echo "settings_cli: $*" >&2; failed=1; }

# expect WHAT STATUS WANTED-TEXT COMMAND...: the status and a line of the output.
expect() {
  local what=$1 status=$2 wanted=$3
  shift 3
  local out rc=0
  out=$(timeout 10 "$@" 2>&1) || rc=$?
  [ "$rc" = "$status" ] || problem "$what: exit status $rc, not $status"
  grep -qF -- "$wanted" <<<"$out" || problem "$what: no line '$wanted' in: $out"
}

printf '[counting]\nnumbers = 1-10\n' > "$scratch/clean.conf"
printf 'entries = 1,2,9\n[lorry]\n[lorry]\nnonsense\n' > "$scratch/bad.conf"
expect "a clean file" 0 "$scratch/clean.conf: no problems" "$molo" --check-config "$scratch/clean.conf"
expect "a bad file" 2 "$scratch/bad.conf:1: entries: '1,2,9'" "$molo" --check-config "$scratch/bad.conf"
expect "a bad file's other lines" 2 "$scratch/bad.conf:4: not a setting" "$molo" --check-config "$scratch/bad.conf"
expect "a missing file" 2 "$scratch/none.conf: no such file" "$molo" --check-config "$scratch/none.conf"
expect "/dev/zero" 2 "/dev/zero: not a regular file" "$molo" --check-config /dev/zero
mkfifo "$scratch/fifo.conf"
expect "a FIFO checked" 2 "fifo.conf: not a regular file" "$molo" --check-config "$scratch/fifo.conf"
expect "a FIFO given" 0 "fifo.conf (given with --config): not a regular file; not read" \
  "$molo" --config "$scratch/fifo.conf" --show-config
expect "a --config file not there" 0 "none.conf (given with --config): no such file; its settings are not used" \
  "$molo" --config "$scratch/none.conf" --show-config
expect "the files looked for" 0 "#   $scratch/none.conf: not found" "$molo" --config "$scratch/none.conf" --show-config
printf '\xff\xfee\0n\0t\0' > "$scratch/utf16.conf"
expect "a UTF-16 file" 2 "utf16.conf:1: this file is UTF-16: save it as UTF-8" "$molo" --check-config "$scratch/utf16.conf"
chmod 600 "$scratch/clean.conf"
expect "a file only its owner reads" 2 "clean.conf: other users cannot read it (mode 0600)" \
  "$molo" --check-config "$scratch/clean.conf"

mkdir -p "$XDG_CONFIG_HOME/molo"
printf 'stars = 1,2\n' > "$XDG_CONFIG_HOME/molo/molo.conf"
expect "the user's file" 0 "stars            = 1,2" "$molo" --show-config
expect "its origin" 0 "# $XDG_CONFIG_HOME/molo/molo.conf:1" "$molo" --show-config
expect "a preset" 0 "entries          = 1, 2, 6" "$molo" --data "$source/data" --preset first-numbers --show-config
expect "--set over the preset" 0 "counting.numbers = 1-3" \
  "$molo" --data "$source/data" --preset first-numbers --set counting.numbers=1-3 --show-config
expect "an unknown preset" 2 "molo: unknown preset 'nope' (known: calm, first-numbers, switch, teens)" \
  "$molo" --data "$source/data" --preset nope
expect "a bad --set" 2 "molo: --set start-level: '4' is not a whole number from 1 to 3" "$molo" --set start-level=4
# The switch settings: a bad value on the command line stops with status 2,
# one in a file is one line and the default.
expect "a bad --scan-accept" 2 "molo: scan accept '5' is not a number of seconds from 0 to 2" "$molo" --scan-accept 5
expect "a bad --scan-keys" 2 "molo: unknown key 'f1' in scan keys (known: space, enter," "$molo" --scan-keys space,f1
printf 'scan-accept = 5\nscan-keys = space, f1\n' > "$scratch/scan.conf"
expect "a bad scan-accept in a file" 0 "scan.conf:1: scan-accept: scan accept '5' is not a number of seconds" \
  "$molo" --config "$scratch/scan.conf" --show-config
expect "its default kept" 0 "scan-accept      = 0 " "$molo" --config "$scratch/scan.conf" --show-config
expect "a bad key in a file" 0 "scan.conf:2: scan-keys: unknown key 'f1'" \
  "$molo" --config "$scratch/scan.conf" --show-config
# What an adult asked for must really be written: a full disk fails the run.
expect "--show-config to a full disk" 1 "molo: cannot write to standard output" \
  sh -c '"$0" --show-config > /dev/full' "$molo"
expect "--check-config to a full disk" 1 "molo: cannot write to standard output" \
  sh -c '"$0" --check-config "$1" > /dev/full' "$molo" "$scratch/clean.conf"
# A name that would work the terminal is repeated escaped.
expect "a file's name escaped" 2 "$scratch/\\e[2J.conf: no such file" "$molo" --check-config "$scratch/"$'\e[2J.conf'
exit $failed
