// Texts shaped at build time (tools/shapegen.cpp): the catalogues of
// scripts whose letters join, stack, reorder, run right to left or take two
// cells are stored as the distinct glyph images each language draws and,
// for every text, the places of its glyphs in the text's cells. The text
// printer copies a shaped text into its cells as it draws a character.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/font.h"
#include "toolkit/utf8.h"

struct ShapedGlyph {
  std::uint32_t bits;    // where its rows start in the catalogue's bits
  std::uint8_t width;    // pixels; a row takes (width + 7) / 8 bytes, bit 7 the left
  std::uint8_t height;   // rows
};

struct ShapedPlace {
  std::uint16_t glyph;
  std::int16_t x;        // its left column, from the text's first cell's left edge
  std::int8_t y;         // its top row, from the cells' top (0..15)
};

struct ShapedText {
  const char* text;      // UTF-8, as the catalogue has it
  std::uint16_t cells;   // how many 8x16 cells it takes
  std::uint32_t firstPlace;
  std::uint16_t placeCount;
};

struct ShapedCatalogue {
  const char* code;      // the catalogue's language; "" for the languages' own names
  bool rightToLeft;
  const ShapedText* texts;   // sorted by text, byte by byte
  int textCount;
  const ShapedPlace* places;
  const ShapedGlyph* glyphs;
  const unsigned char* bits;
};

// The names first, then a catalogue per shaped language built in (none in
// the browser, whose languages bring theirs in their files).
extern const ShapedCatalogue kShapedCatalogues[];
extern const int kShapedCatalogueCount;
// The native digits of the digit sets (Arabic-Indic, Persian, Bengali,
// Devanagari) as 8x16 glyphs for the text printer, sorted by code point.
extern const FontGlyph kDigitGlyphs[];
extern const int kDigitGlyphCount;

// A catalogue read at run time (a language's file in the browser), looked in
// like those built in; what it points to must stay where it is. A second
// one of the same code takes the first one's place.
void AddShapedCatalogue(const ShapedCatalogue& catalogue);
// The shaped texts looked in first: the catalogue of code ("ar"), none for
// a language that is not shaped.
void SetShapedLanguage(const std::string& code);
// The shaped form of text in the current language's catalogue or among the
// languages' names; nullptr for a text the console font draws.
const ShapedText* FindShapedText(const std::string& text);
// The places and glyphs of a shaped text found by FindShapedText.
const ShapedCatalogue& ShapedCatalogueOf(const ShapedText& text);
// How many cells text takes: a shaped text its shaped cells, another a
// cell per character.
int TextCells(const std::string& text);
// Keeps the first cells of text: a shaped text whole (the build made it
// fit its place), another its first characters.
void KeepCells(std::string& text, int cells);
// Calls ink(x, y) for every pixel of text's ink, x from the left edge of
// its first cell (0 .. 8 * TextCells - 1), y from its top (0..15).
template <typename Ink>
void ForEachInkPixel(const std::string& text, Ink ink);

// --- Template definition ---------------------------------------------------

template <typename Ink>
void ForEachInkPixel(const std::string& text, Ink ink) {
  if (const ShapedText* shaped = FindShapedText(text)) {
    const ShapedCatalogue& catalogue = ShapedCatalogueOf(*shaped);
    const int width = 8 * shaped->cells;
    for (int p = 0; p < shaped->placeCount; ++p) {
      const ShapedPlace& place = catalogue.places[shaped->firstPlace + p];
      const ShapedGlyph& glyph = catalogue.glyphs[place.glyph];
      const int stride = (glyph.width + 7) / 8;
      for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx) {
          const int x = place.x + gx, y = place.y + gy;
          if (catalogue.bits[glyph.bits + gy * stride + gx / 8] & (0x80 >> (gx % 8)) && x >= 0 && x < width &&
              y >= 0 && y < 16)
            ink(x, y);
        }
    }
    return;
  }
  int left = 0;
  for (std::size_t at = 0; at < text.size(); left += 8) {
    const char32_t c = NextCharacter(text, at);
    const unsigned char* glyph = c >= 32 ? GlyphOf(c) : nullptr;
    for (int gy = 0; glyph && gy < 16; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if (glyph[gy] & (0x80 >> gx)) ink(left + gx, gy);
  }
}
