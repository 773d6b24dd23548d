// The 8x16 glyphs of the text font, generated at build time from a console
// font package (see tools/fontgen.cpp): printable ASCII, Latin-1 and every
// character the translations use. Row 0 is the top, bit 7 the left.
#pragma once

struct FontGlyph {
  char32_t codePoint;
  unsigned char rows[16];
};

// Sorted by code point.
extern const FontGlyph kFontGlyphs[];
extern const int kFontGlyphCount;

// The rows of a character's glyph, or nullptr when the font has none.
const unsigned char* GlyphOf(char32_t codePoint);
