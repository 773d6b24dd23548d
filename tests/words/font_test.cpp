// The text font: the VGA font MOLO starts its merge with draws today's
// characters exactly as the Latin-1 VGA font did, so that no screen of
// today's languages changes; the table built holds them as that font has them.
#include <gtest/gtest.h>

#include "tools/psf.h"
#include "toolkit/font.h"

TEST(Font, TheVgaFontsLatinGlyphsAreTheLatin1VgaFontsByteForByte) {
  PsfGlyphs latin, unicode;
  std::string error;
  ASSERT_TRUE(ReadFontGlyphs("/usr/share/consolefonts/Lat15-VGA16.psf.gz", latin, error)) << error;
  ASSERT_TRUE(ReadFontGlyphs("/usr/share/consolefonts/Uni2-VGA16.psf.gz", unicode, error)) << error;
  ASSERT_GT(latin.size(), 200u);
  for (const auto& [cp, glyph] : latin) {
    ASSERT_TRUE(unicode.count(cp)) << std::hex << cp;
    EXPECT_EQ(glyph, unicode.at(cp)) << std::hex << cp;
  }
  // The program's table: every character the Latin-1 font has, as it has it.
  int compared = 0;
  for (int g = 0; g < kFontGlyphCount; ++g) {
    const auto found = latin.find(kFontGlyphs[g].codePoint);
    if (found == latin.end()) continue;
    ++compared;
    for (int row = 0; row < 16; ++row)
      EXPECT_EQ(found->second[row], kFontGlyphs[g].rows[row]) << std::hex << static_cast<unsigned>(kFontGlyphs[g].codePoint) << " row " << row;
  }
  EXPECT_GE(compared, 95 + 96);
}

TEST(Font, OurOwnGlyphFileReadsAndABadRowIsToldWithItsLine) {
  PsfGlyphs glyphs;
  std::string error;
  ASSERT_TRUE(ReadFontGlyphs(std::string(MOLO_SOURCE_DIR) + "/data/font/molo-glyphs.txt", glyphs, error)) << error;
  // Azerbaijani's schwa, capital and small.
  EXPECT_TRUE(glyphs.count(0x18F));
  EXPECT_TRUE(glyphs.count(0x259));
  const std::string bad = "/tmp/molo-bad-glyphs.txt";
  {
    std::ofstream out(bad);
    out << "# one glyph, a row too short\nU+0259 schwa\n";
    for (int row = 0; row < 16; ++row) out << (row == 3 ? "..#" : "........") << "\n";
  }
  EXPECT_FALSE(ReadFontGlyphs(bad, glyphs, error));
  EXPECT_NE(std::string::npos, error.find("molo-bad-glyphs.txt:6:")) << error;
  std::remove(bad.c_str());
}
