#!/usr/bin/env bash
# The shaping tool on small catalogues: an Arabic, a Hindi and a Chinese
# text shaped into cells (the Arabic catalogue right to left), and a text no
# font can draw or whose marks leave the 16 rows stopping it with the
# catalogue, the entry and the reason; a Thai tone mark over a vowel.
#   shapegen_check.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fonts=(/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf /usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf
       /usr/share/fonts/truetype/noto/NotoLoopedThai-Bold.ttf /usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf
       /usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf /usr/share/fonts/truetype/noto/NotoSansTamil-Bold.ttf
       /usr/share/fonts/X11/misc/guob16.pcf.gz /usr/share/fonts/X11/misc/taipei16.pcf.gz
       /usr/share/fonts/X11/misc/j90-16.pcf.gz /usr/share/fonts/X11/75dpi/gulim16b.pcf.gz)
shape() { "$build/shapegen" "$scratch/out.cpp" "$scratch/used.txt" "$1" /usr/share/consolefonts/Uni2-VGA16.psf.gz "${fonts[@]}"; }
fail() { echo "shapegen_check: $*" >&2; exit 1; }

printf 'ar\tnumber word\tnumber word "three"\tثلاثة\nar\t\t"F1=Help"\tF1=مساعدة\nhi\tnumber word\tnumber word "three"\tतीन\nzh_CN\tnumber word\tnumber word "three"\t三\n' >"$scratch/good.txt"
shape "$scratch/good.txt" || fail "good texts were refused"
grep -q '{"ar", true, ' "$scratch/out.cpp" || fail "the Arabic catalogue is not right to left"
grep -q '{"hi", false, ' "$scratch/out.cpp" || fail "the Hindi catalogue is not left to right"
# 三 is one Han character: two cells.
grep -q '"\\344\\270\\211", 2, ' "$scratch/out.cpp" || fail "三 does not take two cells"
grep -qx NotoSansArabic-Bold "$scratch/used.txt" || fail "the fonts used do not name the Arabic font"
if grep -q NotoLoopedThai "$scratch/used.txt"; then fail "a font that drew nothing is named as used"; fi

# A character no font has (a Khmer letter), and Thai marks below letters that
# reach down already, past the bottom row.
printf 'th\thelp page\thelp page "Click", line 2\tก\xe1\x9e\x80\n' >"$scratch/bad.txt"
if shape "$scratch/bad.txt" 2>"$scratch/err.txt"; then fail "a text without glyphs was shaped"; fi
grep -q "the th catalogue, help page \"Click\", line 2: none of the fonts has a glyph for" "$scratch/err.txt" ||
  fail "unexpected message: $(cat "$scratch/err.txt")"
printf 'th\tnumber word\tnumber word "one"\tฎุฐูฏุ\n' >"$scratch/tall.txt"
if shape "$scratch/tall.txt" 2>"$scratch/err.txt"; then fail "marks past the 16 rows were shaped"; fi
grep -q 'the th catalogue, number word "one": the glyph of .* reaches row .*, outside the 16 rows' "$scratch/err.txt" ||
  fail "unexpected message: $(cat "$scratch/err.txt")"
# A Thai tone mark over an upper vowel sits on top of the vowel, not on it
# (the font sets both on the same rows): กี่ is not drawn as กี.
printf 'th\tnumber word\tnumber word "one"\t\xe0\xb8\x81\xe0\xb8\xb5\xe0\xb9\x88\n' >"$scratch/tone.txt"
shape "$scratch/tone.txt" || fail "กี่ was refused"
# The places are letter, vowel, tone: {glyph, x, y}; the glyphs {bits, width, height}.
read -r -a places <<<"$(sed -n '/kPlaces1\[\]/,/};/p' "$scratch/out.cpp" | grep -o '{[0-9, -]*}' | head -3 | tr -d '{},' | tr '\n' ' ')"
read -r -a glyphs <<<"$(sed -n '/kGlyphs1\[\]/,/};/p' "$scratch/out.cpp" | grep -o '{[0-9, ]*}' | head -3 | tr -d '{},' | tr '\n' ' ')"
vowel_top=${places[5]} tone_bottom=$((places[8] + glyphs[3 * places[6] + 2]))
[ "$tone_bottom" -le "$vowel_top" ] || fail "the tone mark of กี่ reaches row $((tone_bottom - 1)), the vowel starts at row $vowel_top"
echo "shapegen_check: passed"
