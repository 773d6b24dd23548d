// Build-time tool: turns an 8x16 PSF console font (PSF1 or PSF2, with its
// Unicode table) into the text printer's glyph table: printable ASCII, the
// font's Latin-1 and every character of the translations, or fails naming it.
//   fontgen FONT.psf OUT.cpp [TEXTS.txt]   (TEXTS: "where<TAB>text" lines, from tools/catgen)
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "toolkit/utf8.h"

namespace {

int Fail(const char* why) {
  std::fprintf(stderr, "fontgen: %s\n", why);
  return 1;
}

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// How a character is named in a message: itself and its code point.
std::string Named(std::uint32_t cp) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  if (cp == ' ') return std::string("space (") + code + ")";
  std::string name;
  if (cp >= 0x80 && cp < 0x800) {
    name += static_cast<char>(0xC0 | (cp >> 6));
    name += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp >= 0x800 && cp < 0x10000) {
    name += static_cast<char>(0xE0 | (cp >> 12));
    name += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    name += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp > 32 && cp < 127) {
    name += static_cast<char>(cp);
  }
  return "'" + name + "' (" + code + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return Fail("usage: fontgen FONT.psf OUT.cpp [TEXTS.txt]");
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  std::size_t glyphs = 0, height = 0, start = 0, table = 0;
  bool unicode = false, psf2 = false;
  if (b.size() > 4 && b[0] == 0x36 && b[1] == 0x04) {
    glyphs = (b[2] & 1) ? 512 : 256;
    unicode = (b[2] & 2) != 0;
    height = b[3];
    start = 4;
  } else if (b.size() > 32 && Le32(b, 0) == 0x864ab572) {
    psf2 = true;
    start = Le32(b, 8);
    unicode = (Le32(b, 12) & 1) != 0;
    glyphs = Le32(b, 16);
    height = Le32(b, 24);
    if (Le32(b, 20) != 16 || Le32(b, 28) != 8) return Fail("glyphs are not 8 pixels wide");
  } else {
    return Fail("not a PSF font");
  }
  if (height != 16) return Fail("glyphs are not 16 rows high");
  table = start + glyphs * 16;
  if (b.size() < table) return Fail("font file is truncated");

  // Code point -> glyph index, from the Unicode table (first glyph wins).
  std::map<std::uint32_t, std::size_t> glyphOf;
  if (unicode) {
    // PSF2 spells the table in UTF-8, read as the texts are.
    const std::string bytes(b.begin(), b.end());
    std::size_t at = table;
    for (std::size_t g = 0; g < glyphs && at < b.size(); ++g) {
      bool inSequence = false;
      if (psf2) {
        while (at < b.size() && b[at] != 0xFF) {
          if (b[at] == 0xFE) { inSequence = true; ++at; continue; }
          char32_t cp = NextCharacter(bytes, at);
          if (!inSequence && cp != kNotACharacter) glyphOf.emplace(cp, g);
        }
        ++at;
      } else {
        while (at + 1 < b.size()) {
          std::uint32_t u = b[at] | (b[at + 1] << 8);
          at += 2;
          if (u == 0xFFFF) break;
          if (u == 0xFFFE) { inSequence = true; continue; }
          if (!inSequence) glyphOf.emplace(u, g);
        }
      }
    }
  }

  // The characters the table must hold: printable ASCII and the texts'
  // characters without fail, the rest of Latin-1 where the font has it.
  auto has = [&](std::uint32_t cp) { return unicode ? glyphOf.count(cp) > 0 : cp < glyphs; };
  std::set<std::uint32_t> wanted;
  for (std::uint32_t cp = 32; cp <= 126; ++cp) {
    if (!has(cp)) return Fail("a printable ASCII character has no glyph");
    wanted.insert(cp);
  }
  for (std::uint32_t cp = 0xA0; cp <= 0xFF; ++cp)
    if (unicode && has(cp)) wanted.insert(cp);
  if (argc == 4) {
    std::ifstream texts(argv[3], std::ios::binary);
    if (!texts) return Fail("cannot read the texts");
    std::string line;
    while (std::getline(texts, line)) {
      std::size_t tab = line.find('\t');
      std::string where = line.substr(0, tab);
      std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
      for (std::size_t at = 0; at < text.size();) {
        char32_t cp = NextCharacter(text, at);
        if (cp == kNotACharacter) {
          std::fprintf(stderr, "fontgen: %s: a text is not UTF-8\n", where.c_str());
          return 1;
        }
        if (cp < 32) continue;
        if (!unicode || !has(cp)) {
          std::fprintf(stderr, "fontgen: %s: the font %s has no glyph for %s\n", where.c_str(), argv[1],
                       Named(cp).c_str());
          return 1;
        }
        wanted.insert(cp);
      }
    }
  }

  std::ofstream out(argv[2]);
  out << "// Generated at build time by tools/fontgen from " << argv[1] << "; do not edit.\n"
      << "#include \"toolkit/font.h\"\n\n"
      << "const FontGlyph kFontGlyphs[] = {\n";
  for (std::uint32_t cp : wanted) {
    std::size_t g = unicode ? glyphOf[cp] : cp;
    out << "  {0x" << std::hex << cp << std::dec << ", {";
    for (int row = 0; row < 16; ++row) out << (row ? "," : "") << int(b[start + g * 16 + row]);
    out << "}},  // " << Named(cp) << "\n";
  }
  out << "};\n"
      << "const int kFontGlyphCount = " << wanted.size() << ";\n";
  return out ? 0 : Fail("cannot write output");
}
