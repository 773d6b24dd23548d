// Build-time tool: shapes every text a shaped catalogue draws (from
// tools/catgen's DRAWN.txt) into the glyph images and places the text
// printer copies into its cells: FriBidi orders the runs of a line,
// HarfBuzz shapes each run with its script's font, FreeType renders the
// glyphs, and Latin letters, digits and signs come from the VGA console
// font, cell by cell as everywhere else. Also draws the native digits of the
// digit sets as 8x16 glyphs. Fails, naming the catalogue and the entry, on a
// character no font has or a glyph that leaves the 16 rows of its cells.
//   shapegen [--files DIR] OUT.cpp FONTS-USED.txt DRAWN.txt VGA.psf.gz FONT...
// (FONT: the fonts of the table kScriptFonts, found by their file names.)
// With --files each language's glyphs go into DIR/shaped-CODE.bin instead,
// the section of its language file (language/file.h) that
// tools/catgen --files --shaped DIR puts there; OUT.cpp keeps the
// languages' own names and the digits.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "language/file.h"
#include "tools/cpp_literal.h"
#include "tools/shaped_scripts.h"
#include "tools/shaper.h"

namespace {

using namespace shaping;

int Fail(const std::string& why) {
  std::fprintf(stderr, "shapegen: %s\n", why.c_str());
  return 1;
}

// One catalogue's output: its distinct images and its texts' places.
struct Shaped {
  std::string code;
  bool rightToLeft = false;
  std::map<Image, int> imageIndex;
  std::vector<const Image*> images;
  struct Text {
    std::string text;
    int cells;
    std::vector<std::array<int, 3>> places;  // image, x, y
  };
  std::map<std::string, Text> texts;

  void Add(const std::string& text, const Line& line) {
    if (texts.count(text)) return;
    Text out{text, (line.width + 7) / 8, {}};
    // Right to left, a text ends at its last cell's right edge.
    const int shift = rightToLeft ? 8 * out.cells - line.width : 0;
    for (const Placed& glyph : line.glyphs) {
      auto [it, added] = imageIndex.emplace(glyph.image, static_cast<int>(images.size()));
      if (added) images.push_back(&it->first);
      out.places.push_back({it->second, glyph.x + shift, glyph.y});
    }
    texts.emplace(text, std::move(out));
  }
};

void WriteCatalogue(std::ostream& out, const Shaped& catalogue, int number) {
  const std::string n = std::to_string(number);
  out << "// " << (catalogue.code.empty() ? "the languages' own names" : "the " + catalogue.code + " catalogue")
      << ": " << catalogue.images.size() << " glyph images, " << catalogue.texts.size() << " texts\n";
  out << "const unsigned char kBits" << n << "[] = {";
  std::vector<std::uint32_t> offsets;
  std::uint32_t offset = 0;
  for (const Image* image : catalogue.images) {
    offsets.push_back(offset);
    const int stride = (image->width + 7) / 8;
    for (int y = 0; y < image->height; ++y)
      for (int byte = 0; byte < stride; ++byte) {
        unsigned bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = byte * 8 + bit;
          if (x < image->width && image->ink[y * image->width + x]) bits |= 0x80 >> bit;
        }
        out << (offset % 24 == 0 ? "\n    " : "") << bits << ",";
        ++offset;
      }
  }
  out << "0};\n";
  out << "const ShapedGlyph kGlyphs" << n << "[] = {";
  for (std::size_t i = 0; i < catalogue.images.size(); ++i)
    out << (i % 6 == 0 ? "\n    " : " ") << "{" << offsets[i] << ", " << catalogue.images[i]->width << ", "
        << catalogue.images[i]->height << "},";
  out << "\n    {0, 0, 0}};\n";
  out << "const ShapedPlace kPlaces" << n << "[] = {";
  std::size_t placeCount = 0;
  for (const auto& [text, shaped] : catalogue.texts)
    for (const auto& place : shaped.places)
      out << (placeCount++ % 6 == 0 ? "\n    " : " ") << "{" << place[0] << ", " << place[1] << ", " << place[2]
          << "},";
  out << "\n    {0, 0, 0}};\n";
  out << "const ShapedText kTexts" << n << "[] = {\n";
  std::uint32_t first = 0;
  for (const auto& [text, shaped] : catalogue.texts) {
    out << "    {" << Literal(text) << ", " << shaped.cells << ", " << first << ", " << shaped.places.size() << "},\n";
    first += static_cast<std::uint32_t>(shaped.places.size());
  }
  out << "    {\"\", 0, 0, 0}};\n\n";
}

// A catalogue as the shaped section of its language's file (see
// language/file.h).
std::string SectionOf(const Shaped& catalogue) {
  std::string bytes;
  auto number = [&](long value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((static_cast<unsigned long>(value) >> (8 * i)) & 0xFF);
  };
  std::size_t placeCount = 0;
  for (const auto& [text, shaped] : catalogue.texts) {
    number(shaped.cells, 2);
    number(static_cast<long>(shaped.places.size()), 2);
    bytes += text;
    bytes += '\0';
    placeCount += shaped.places.size();
  }
  for (const auto& [text, shaped] : catalogue.texts)
    for (const auto& place : shaped.places) {
      number(place[0], 2);
      number(place[1], 2);
      number(place[2], 1);
    }
  std::string bits;
  for (const Image* image : catalogue.images) {
    number(static_cast<long>(bits.size()), 4);
    number(image->width, 1);
    number(image->height, 1);
    const int stride = (image->width + 7) / 8;
    for (int y = 0; y < image->height; ++y)
      for (int byte = 0; byte < stride; ++byte) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = byte * 8 + bit;
          if (x < image->width && image->ink[y * image->width + x]) value |= 0x80 >> bit;
        }
        bits += static_cast<char>(value);
      }
  }
  bytes += bits;
  return "shaped " + std::to_string(catalogue.texts.size()) + " " + std::to_string(placeCount) + " " +
         std::to_string(catalogue.images.size()) + " " + std::to_string(bits.size()) + " " +
         (catalogue.rightToLeft ? "rtl" : "ltr") + " " + ShapedSectionCheck(bytes) + "\n" + bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string filesFolder;
  if (argc >= 3 && std::string(argv[1]) == "--files") {
    filesFolder = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 5) return Fail("usage: shapegen [--files DIR] OUT.cpp FONTS-USED.txt DRAWN.txt VGA.psf.gz FONT...");
  Shaper shaper;
  std::string error;
  if (!shaper.Open(argv[4], std::vector<std::string>(argv + 5, argv + argc), error)) return Fail(error);

  // The drawn texts, by catalogue in the order given.
  struct Drawn {
    std::string context, entry, text;
  };
  std::vector<std::pair<std::string, std::vector<Drawn>>> catalogues;
  std::ifstream in(argv[3], std::ios::binary);
  if (!in) return Fail(std::string("cannot read ") + argv[3]);
  std::string row;
  while (std::getline(in, row)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (int k = 0; k < 3; ++k) {
      const std::size_t tab = row.find('\t', start);
      if (tab == std::string::npos) return Fail(std::string(argv[3]) + ": a line is not code, context, entry and text");
      fields.push_back(row.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(row.substr(start));
    if (catalogues.empty() || catalogues.back().first != fields[0]) catalogues.push_back({fields[0], {}});
    catalogues.back().second.push_back({fields[1], fields[2], fields[3]});
  }

  // Every text that cannot be shaped is told before the build stops.
  int failures = 0;
  std::vector<Shaped> out(1);
  for (const auto& [code, texts] : catalogues) {
    Shaped catalogue;
    catalogue.code = code;
    for (const Drawn& drawn : texts) catalogue.rightToLeft = catalogue.rightToLeft || HasRightToLeftLetters(drawn.text);
    for (const Drawn& drawn : texts) {
      Line line;
      if (!shaper.ShapeLine(code, catalogue.rightToLeft, drawn.text, line, error)) {
        Fail("the " + code + " catalogue, " + drawn.entry + ": " + error);
        ++failures;
        continue;
      }
      if (drawn.context == "language name") {
        out[0].rightToLeft = catalogue.rightToLeft;
        out[0].Add(drawn.text, line);
        out[0].rightToLeft = false;
      } else {
        catalogue.Add(drawn.text, line);
      }
    }
    out.push_back(std::move(catalogue));
  }
  if (failures > 0) return 1;

  // In files, the languages' own names stay in the tables.
  if (!filesFolder.empty()) {
    for (std::size_t c = 1; c < out.size(); ++c) {
      const std::string path = filesFolder + "/shaped-" + out[c].code + ".bin";
      std::ofstream section(path, std::ios::binary);
      section << SectionOf(out[c]);
      if (!section) return Fail("cannot write " + path);
    }
    out.resize(1);
  }

  std::ofstream file(argv[1]);
  file << "// Generated at build time by tools/shapegen from the shaped catalogues; do not edit.\n"
       << "#include \"toolkit/shaped.h\"\n\n"
       << "namespace {\n\n";
  for (std::size_t c = 0; c < out.size(); ++c) WriteCatalogue(file, out[c], static_cast<int>(c));
  file << "}  // namespace\n\n"
       << "const ShapedCatalogue kShapedCatalogues[] = {\n";
  for (std::size_t c = 0; c < out.size(); ++c)
    file << "    {" << Literal(out[c].code) << ", " << (out[c].rightToLeft ? "true" : "false") << ", kTexts" << c
         << ", " << out[c].texts.size() << ", kPlaces" << c << ", kGlyphs" << c << ", kBits" << c << "},\n";
  file << "};\n"
       << "const int kShapedCatalogueCount = " << out.size() << ";\n\n";
  file << "const FontGlyph kDigitGlyphs[] = {\n";
  int digitCount = 0;
  std::vector<std::pair<char32_t, std::array<unsigned char, 16>>> digits;
  for (const DigitSet& set : kDigitSets) {
    std::array<std::array<unsigned char, 16>, 10> rows;
    if (!shaper.DrawDigits(set, rows, error)) return Fail(error);
    for (int d = 0; d < 10; ++d) digits.push_back({set.zero + d, rows[d]});
  }
  std::sort(digits.begin(), digits.end());
  for (const auto& [cp, rows] : digits) {
    file << "    {0x" << std::hex << static_cast<unsigned>(cp) << std::dec << ", {";
    for (int r = 0; r < 16; ++r) file << (r ? "," : "") << static_cast<int>(rows[r]);
    file << "}},  // " << Named(cp) << "\n";
    ++digitCount;
  }
  file << "};\n"
       << "const int kDigitGlyphCount = " << digitCount << ";\n";
  std::ofstream used(argv[2]);
  for (const std::string& name : shaper.FontsUsed()) used << name.substr(0, name.find('.')) << "\n";
  return file && used ? 0 : Fail("cannot write the output");
}
