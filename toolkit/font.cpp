// Finds a character's glyph in the font table made at build time.
#include <algorithm>

#include "toolkit/font.h"

const unsigned char* GlyphOf(char32_t codePoint) {
  const FontGlyph* end = kFontGlyphs + kFontGlyphCount;
  const FontGlyph* found = std::lower_bound(
      kFontGlyphs, end, codePoint, [](const FontGlyph& glyph, char32_t cp) { return glyph.codePoint < cp; });
  return found != end && found->codePoint == codePoint ? found->rows : nullptr;
}
