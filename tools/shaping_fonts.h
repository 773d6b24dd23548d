// The fonts of tools/shapegen's shaped scripts, the digit sets it draws,
// and the glyph images and places a shaped line is made of. Included by
// tools/shaper.h.
#pragma once

#include <hb.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace shaping {

// The rows of the cells: the VGA font's baseline lies under row 11 (its
// capitals fill rows 2-11, its descenders 12-14).
constexpr int kRows = 16;
constexpr int kVgaBaseline = 12;

// The font of each shaped script. Outline fonts are Noto's bold cuts at a
// pixel size whose marks above and below stay inside the 16 rows, their
// vertical strokes widened to the VGA font's two pixels; the Han, kana and
// Hangul fonts are 16-dot bitmap fonts in their national encodings, drawn
// as they are, a character two cells wide.
struct ScriptFont {
  hb_script_t script;
  const char* language;  // the catalogue it serves; "" for all
  const char* file;
  int pixels;            // an outline font's size; 0 for a bitmap font
  const char* charset;   // a bitmap font's encoding (iconv's name); "" for outlines
  int embolden;          // outline widening, 1/64 pixel; for a bitmap font,
                         // 1 to widen its one-pixel strokes where a gap stays
  // The first row under its baseline: a script with deep descenders sits a
  // row higher than the VGA font, one with tall marks a row lower, and the
  // VGA font's letters of the same line move with it.
  int baseline;
};
constexpr ScriptFont kScriptFonts[] = {
    // Script              Language  File                          Pixels  Charset  Embolden  Baseline
    {HB_SCRIPT_ARABIC, "", "NotoSansArabic-Bold.ttf", 11, "", 24, 11},
    {HB_SCRIPT_HEBREW, "", "NotoSansHebrew-Bold.ttf", 14, "", 24, 12},
    {HB_SCRIPT_THAI, "", "NotoLoopedThai-Bold.ttf", 11, "", 24, 12},
    {HB_SCRIPT_DEVANAGARI, "", "NotoSansDevanagari-Bold.ttf", 13, "", 24, 12},
    {HB_SCRIPT_BENGALI, "", "NotoSansBengali-Bold.ttf", 13, "", 24, 12},
    {HB_SCRIPT_TAMIL, "", "NotoSansTamil-Bold.ttf", 13, "", 24, 12},
    {HB_SCRIPT_HAN, "zh_CN", "guob16.pcf.gz", 0, "EUC-CN", 1, 12},
    {HB_SCRIPT_HAN, "zh_TW", "taipei16.pcf.gz", 0, "BIG5", 1, 12},
    {HB_SCRIPT_HAN, "ja", "j90-16.pcf.gz", 0, "EUC-JP", 1, 12},
    {HB_SCRIPT_HIRAGANA, "", "j90-16.pcf.gz", 0, "EUC-JP", 1, 12},
    {HB_SCRIPT_KATAKANA, "", "j90-16.pcf.gz", 0, "EUC-JP", 1, 12},
    {HB_SCRIPT_HANGUL, "", "gulim16b.pcf.gz", 0, "EUC-KR", 0, 12},
};

// The digit sets' own digits, each drawn alone into a cell.
struct DigitSet {
  char32_t zero;
  const char* language;  // for the font's forms of the digits
  hb_script_t script;
};
constexpr DigitSet kDigitSets[] = {
    // Zero    Language  Script
    {0x0660, "ar", HB_SCRIPT_ARABIC},      // arab
    {0x06F0, "fa", HB_SCRIPT_ARABIC},      // arabext
    {0x0966, "mr", HB_SCRIPT_DEVANAGARI},  // deva
    {0x09E6, "bn", HB_SCRIPT_BENGALI},     // beng
};

inline std::string Named(char32_t cp) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  std::string utf8;
  if (cp < 0x80) {
    utf8 += static_cast<char>(cp);
  } else if (cp < 0x800) {
    utf8 += static_cast<char>(0xC0 | (cp >> 6));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (cp >> 12));
    utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return "'" + utf8 + "' (" + code + ")";
}

// A glyph image: ink rows of a bitmap, one byte per pixel while shaping.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> ink;
  bool operator<(const Image& o) const {
    return std::tie(width, height, ink) < std::tie(o.width, o.height, o.ink);
  }
};

struct Placed {
  Image image;
  int x, y;  // left column and top row in the line
  char32_t of = 0;  // the character it draws (the first of its cluster)
};

// A shaped line: its glyphs in place, its width in pixels.
struct Line {
  std::vector<Placed> glyphs;
  int width = 0;
};

// The font files, opened once.
struct OpenFont {
  const ScriptFont* row = nullptr;
  FT_Face face = nullptr;
  hb_font_t* hb = nullptr;
  iconv_t converter = reinterpret_cast<iconv_t>(-1);
  int ascent = 0;  // a bitmap font's rows above its baseline
};

}  // namespace shaping
