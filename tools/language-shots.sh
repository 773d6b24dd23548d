#!/usr/bin/env bash
# Every help page and the matching game of one language as PNG files, for a
# translator to look at: menu.png, help-1.png .. help-6.png (each page over
# its activity) and matching.png.
#   tools/language-shots.sh CODE OUT-DIR [BUILD-DIR]   (default build/)
set -euo pipefail
code=${1:?usage: tools/language-shots.sh CODE OUT-DIR [BUILD-DIR]}
out=${2:?usage: tools/language-shots.sh CODE OUT-DIR [BUILD-DIR]}
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${3:-$src/build}" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The language as the environment names it, whatever locales are installed.
shot() {
  (cd "$src/data" && env -u LANGUAGE LC_ALL="$code.UTF-8" "$build/molo-shot" -) >/dev/null
}
# The start-up screen passes in about five seconds.
printf 'wait 6\nshot %s/menu.png\n' "$out" | shot
for entry in 1 2 3 4 5 6; do
  # Entry i's picture: two rows of three from (140, 70), 120 apart.
  x=$((190 + 120 * ((entry - 1) % 3)))
  y=$((entry <= 3 ? 120 : 240))
  printf 'wait 6\nclick %d %d\nwait 1\nkey F1\nwait 0.5\nshot %s/help-%d.png\n' "$x" "$y" "$out" "$entry" | shot
done
printf 'wait 6\nclick 430 240\nwait 1\nshot %s/matching.png\n' "$out" | shot
echo "language-shots.sh: the screens of $code are in $out"
