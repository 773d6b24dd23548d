// Build-time tool: turns an 8x16 PSF console font (PSF1 or PSF2, with its
// Unicode table) into the C++ glyph table the text printer uses, glyphs for
// characters 32..126 looked up through the table rather than by position.
//   fontgen FONT.psf OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

int Fail(const char* why) {
  std::fprintf(stderr, "fontgen: %s\n", why);
  return 1;
}

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Reads one UTF-8 code point from the PSF2 table; returns false at its end.
bool NextUtf8(const std::vector<unsigned char>& b, std::size_t& at, std::uint32_t& cp) {
  if (at >= b.size()) return false;
  unsigned char c = b[at++];
  int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  cp = more == 0 ? c : c & (0x3F >> more);
  for (int i = 0; i < more && at < b.size(); ++i) cp = (cp << 6) | (b[at++] & 0x3F);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: fontgen FONT.psf OUT.cpp");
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
    std::size_t at = table;
    for (std::size_t g = 0; g < glyphs && at < b.size(); ++g) {
      bool inSequence = false;
      if (psf2) {
        while (at < b.size() && b[at] != 0xFF) {
          if (b[at] == 0xFE) { inSequence = true; ++at; continue; }
          std::uint32_t cp;
          if (!NextUtf8(b, at, cp)) break;
          if (!inSequence) glyphOf.emplace(cp, g);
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

  std::ofstream out(argv[2]);
  out << "// Generated at build time by tools/fontgen from " << argv[1] << "; do not edit.\n"
      << "#include \"toolkit/font.h\"\n\n"
      << "const unsigned char kFontGlyphs[95][16] = {\n";
  for (std::uint32_t cp = 32; cp <= 126; ++cp) {
    std::size_t g = cp;
    if (unicode) {
      auto it = glyphOf.find(cp);
      if (it == glyphOf.end()) return Fail("a printable ASCII character has no glyph");
      g = it->second;
    }
    out << "  {";
    for (int row = 0; row < 16; ++row) out << (row ? "," : "") << int(b[start + g * 16 + row]);
    out << "},  // " << (cp == '\\' ? std::string("backslash") : std::string(1, char(cp))) << "\n";
  }
  out << "};\n";
  return out ? 0 : Fail("cannot write output");
}
