// Finds a character's glyph in the font table made at build time, or among
// the native digits drawn for the digit sets.
#include <algorithm>

#include "toolkit/font.h"
#include "toolkit/shaped.h"

namespace {

const unsigned char* Find(const FontGlyph* glyphs, int count, char32_t codePoint) {
  const FontGlyph* end = glyphs + count;
  const FontGlyph* found = std::lower_bound(
      glyphs, end, codePoint, [](const FontGlyph& glyph, char32_t cp) { return glyph.codePoint < cp; });
  return found != end && found->codePoint == codePoint ? found->rows : nullptr;
}

}  // namespace

const unsigned char* GlyphOf(char32_t codePoint) {
  const unsigned char* rows = Find(kFontGlyphs, kFontGlyphCount, codePoint);
  return rows ? rows : Find(kDigitGlyphs, kDigitGlyphCount, codePoint);
}
