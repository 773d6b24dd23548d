// A language's texts in a file of its own, as the browser build ships them
// (lang-nl.txt beside the page, made by tools/catgen --files), so that a
// visit fetches only the language it plays in. The file:
//
//   molo-language 1 BUILD CODE\n      format 1, the catalogues' build (16 hex
//                                     digits, kCatalogueBuild), the language
//   texts COUNT BYTES\n               COUNT texts in the BYTES bytes that follow
//   CONTEXT\0ENGLISH\0TEXT\0 ...      each text: its context ("" for none),
//                                     the English text and its translation
//   [shaped TEXTS PLACES GLYPHS BITS DIRECTION CHECK\n   a shaped language's
//    TEXTS x  CELLS PLACECOUNT TEXT\0  glyphs (see toolkit/shaped.h): each
//    PLACES x GLYPH X Y               drawn text, sorted byte by byte, with its
//    GLYPHS x BITS-AT WIDTH HEIGHT    cells and how many places; the places in
//    BITS bytes of glyph rows]        the texts' order; the glyph images and
//                                     their rows. Numbers are little-endian, of
//                                     2, 2; 2, 2 (signed), 1 (signed); 4, 1, 1
//                                     bytes. DIRECTION is rtl or ltr, CHECK the
//                                     FNV-1a hash (16 hex digits) of the bytes
//                                     after the line.
//   end\n                             nothing may follow
//
// A file of another build, another language or another format, or one cut
// short or damaged, is refused whole: the game keeps the language it has.
#pragma once

#include <string>
#include <vector>

#include "language/catalogue_data.h"
#include "toolkit/shaped.h"

// A language file read: its bytes, its texts pointing into them and, for a
// shaped language, its glyphs (shaped.textCount 0 for another language).
struct LanguageFile {
  std::string code;
  std::string bytes;
  std::vector<CatalogueEntry> entries;
  std::string shapedBytes;
  std::vector<ShapedText> shapedTexts;
  std::vector<ShapedPlace> places;
  std::vector<ShapedGlyph> glyphs;
  ShapedCatalogue shaped{};
};

// Reads bytes as code's file of build into file (whose entries and shaped
// catalogue then point into it: file must stay where it is). False, with why
// in a few words ("of another build"), when the file is not that.
bool ReadLanguageFile(const std::string& bytes, const std::string& code, const std::string& build,
                      LanguageFile& file, std::string& why);

// The hash a shaped section's line names, of its bytes (FNV-1a, 64 bits, as
// 16 hex digits); tools/shapegen writes it.
inline std::string ShapedSectionCheck(const std::string& bytes) {
  unsigned long long hash = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3u;
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = "0123456789abcdef"[hash & 15];
  return text;
}
