// Build-time tool: merges 8x16 console fonts (and MOLO's own glyph file)
// into the text printer's glyph table: printable ASCII, Latin-1 and every
// character of the translations, each from the first font that has it, or
// fails naming the character. Also lists the fonts a glyph was taken from.
//   fontgen OUT.cpp FONTS-USED.txt TEXTS.txt FONT...
//   (TEXTS: "where<TAB>text" lines, from tools/catgen; FONT: .psf, .psf.gz
//   or a .txt glyph file)
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/psf.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "fontgen: %s\n", why.c_str());
  return 1;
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

// A font's name as the copyright file gives it: "Uni2-VGA16" of
// ".../Uni2-VGA16.psf.gz".
std::string FontName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

struct Font {
  std::string path;
  PsfGlyphs glyphs;
};

// The first font with a glyph for cp, or -1.
int FontWith(const std::vector<Font>& fonts, std::uint32_t cp) {
  for (std::size_t f = 0; f < fonts.size(); ++f)
    if (fonts[f].glyphs.count(cp)) return static_cast<int>(f);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Fail("usage: fontgen OUT.cpp FONTS-USED.txt TEXTS.txt FONT...");
  std::vector<Font> fonts;
  for (int a = 4; a < argc; ++a) {
    Font font{argv[a], {}};
    std::string error;
    if (!ReadFontGlyphs(font.path, font.glyphs, error)) return Fail(error);
    fonts.push_back(std::move(font));
  }
  std::vector<std::string> fontNames;
  for (const Font& font : fonts) fontNames.push_back(FontName(font.path));
  std::string allNames;
  for (const std::string& name : fontNames) allNames += (allNames.empty() ? "" : ", ") + name;

  // The characters the table must hold: printable ASCII and the texts'
  // characters without fail, the rest of Latin-1 where a font has it.
  std::set<std::uint32_t> wanted;
  for (std::uint32_t cp = 32; cp <= 126; ++cp) {
    if (FontWith(fonts, cp) < 0) return Fail("a printable ASCII character has no glyph: " + Named(cp));
    wanted.insert(cp);
  }
  for (std::uint32_t cp = 0xA0; cp <= 0xFF; ++cp)
    if (FontWith(fonts, cp) >= 0) wanted.insert(cp);
  std::ifstream texts(argv[3], std::ios::binary);
  if (!texts) return Fail("cannot read the texts");
  std::string line;
  while (std::getline(texts, line)) {
    std::size_t tab = line.find('\t');
    std::string where = line.substr(0, tab);
    std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
    for (std::size_t at = 0; at < text.size();) {
      char32_t cp = NextCharacter(text, at);
      if (cp == kNotACharacter) return Fail(where + ": a text is not UTF-8");
      if (cp < 32) continue;
      if (FontWith(fonts, cp) < 0)
        return Fail(where + ": none of the fonts (" + allNames + ") has a glyph for " + Named(cp) +
                    "; draw it in data/font/molo-glyphs.txt");
      wanted.insert(cp);
    }
  }

  std::set<int> used;
  std::ofstream out(argv[1]);
  out << "// Generated at build time by tools/fontgen from " << allNames << "; do not edit.\n"
      << "#include \"toolkit/font.h\"\n\n"
      << "const FontGlyph kFontGlyphs[] = {\n";
  for (std::uint32_t cp : wanted) {
    const int f = FontWith(fonts, cp);
    used.insert(f);
    const PsfGlyph& glyph = fonts[f].glyphs.at(cp);
    out << "  {0x" << std::hex << cp << std::dec << ", {";
    for (int row = 0; row < 16; ++row) out << (row ? "," : "") << int(glyph[row]);
    out << "}},  // " << Named(cp) << ", " << fontNames[f] << "\n";
  }
  out << "};\n"
      << "const int kFontGlyphCount = " << wanted.size() << ";\n";
  std::ofstream usedList(argv[2]);
  for (int f : used) usedList << fontNames[f] << "\n";
  return out && usedList ? 0 : Fail("cannot write output");
}
