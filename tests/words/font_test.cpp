// The text font: the VGA font MOLO starts its merge with draws today's
// characters exactly as the Latin-1 VGA font did, so that no screen of
// today's languages changes; the table built holds them as that font has
// them; and every other glyph is drawn in the VGA font's hand, measured
// against its script's reference letters.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/psf.h"
#include "toolkit/font.h"
#include "toolkit/utf8.h"

namespace {

const char kVgaFont[] = "Uni2-VGA16";

// A glyph as 16 rows of 8 pixels.
using Bitmap = std::array<unsigned char, 16>;

bool Ink(const Bitmap& glyph, int row, int column) {
  return row >= 0 && row < 16 && column >= 0 && column < 8 && (glyph[row] & (0x80 >> column));
}

// The rows of a glyph's body: its largest 8-connected part. Marks above and
// below (accents, the dot of i) are parts of their own.
struct Rows {
  int top = -1, bottom = -1;
};
Rows BodyRows(const Bitmap& glyph) {
  int seen[16][8] = {};
  Rows best;
  int bestSize = 0;
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 8; ++column) {
      if (!Ink(glyph, row, column) || seen[row][column]) continue;
      std::vector<std::pair<int, int>> stack{{row, column}};
      seen[row][column] = 1;
      Rows part{row, row};
      int size = 0;
      while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        ++size;
        part.top = std::min(part.top, r);
        part.bottom = std::max(part.bottom, r);
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            if (Ink(glyph, r + dr, c + dc) && !seen[r + dr][c + dc]) {
              seen[r + dr][c + dc] = 1;
              stack.push_back({r + dr, c + dc});
            }
      }
      if (size > bestSize) {
        bestSize = size;
        best = part;
      }
    }
  return best;
}

// The share of a glyph's ink in strokes one pixel wide: pixels with no ink
// beside them in their row. Rows of four or more strokes (where 8 columns
// leave no room for 2-pixel ones) are left out.
double ThinShare(const Bitmap& glyph) {
  int ink = 0, thin = 0;
  for (int row = 0; row < 16; ++row) {
    int runs = 0, rowThin = 0;
    for (int column = 0; column < 8; ++column) {
      if (!Ink(glyph, row, column)) continue;
      ++ink;
      if (!Ink(glyph, row, column - 1)) ++runs;
      if (!Ink(glyph, row, column - 1) && !Ink(glyph, row, column + 1)) ++rowThin;
    }
    if (runs <= 3) thin += rowThin;
  }
  return ink == 0 ? 0.0 : static_cast<double>(thin) / ink;
}

// The fonts of the merge, in order, as the build passed them to fontgen.
struct Font {
  std::string name;
  PsfGlyphs glyphs;
};
std::vector<Font> MergedFonts() {
  std::vector<Font> fonts;
  std::stringstream files(MOLO_FONT_FILES);
  std::string path, error;
  while (std::getline(files, path, '|')) {
    Font font;
    font.name = path.substr(path.find_last_of('/') + 1);
    font.name = font.name.substr(0, font.name.find('.'));
    EXPECT_TRUE(ReadFontGlyphs(path, font.glyphs, error)) << error;
    fonts.push_back(std::move(font));
  }
  return fonts;
}

// The font a character of the table came from: the first that has it.
std::string SourceOf(const std::vector<Font>& fonts, char32_t cp) {
  for (const Font& font : fonts)
    if (font.glyphs.count(cp)) return font.name;
  return "no font";
}

// A character's glyph as the merge would take it, whether or not a text
// uses it (the table holds only those the texts use).
bool MergedGlyph(const std::vector<Font>& fonts, char32_t cp, Bitmap& glyph) {
  for (const Font& font : fonts)
    if (font.glyphs.count(cp)) {
      glyph = font.glyphs.at(cp);
      return true;
    }
  return false;
}

Bitmap TableGlyph(char32_t cp) {
  Bitmap glyph{};
  if (const unsigned char* rows = GlyphOf(cp)) std::copy(rows, rows + 16, glyph.begin());
  return glyph;
}

std::string Named(char32_t cp) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  std::string text;
  icu::UnicodeString(static_cast<UChar32>(cp)).toUTF8String(text);
  return "'" + text + "' (" + code + ")";
}

// The rows a letter's body may start and end on, by script and case: those
// of the script's reference letters. Latin, Greek and Cyrillic take the VGA
// font's own; Armenian and Georgian share the VGA Latin letters' x-height,
// ascenders, baseline and descenders; Ethiopic is a script of one height,
// measured by its own letters, on the VGA font's baseline.
struct ScriptRows {
  UScriptCode script;
  bool upper;
  const char* references;
};
constexpr ScriptRows kScriptRows[] = {
    // Script           Capitals  Reference letters (x-height, ascender, baseline, descenders)
    {USCRIPT_LATIN, false, "obp"},
    {USCRIPT_LATIN, true, "OQ"},
    {USCRIPT_GREEK, false, "οβρ"},
    {USCRIPT_GREEK, true, "Ο"},
    {USCRIPT_CYRILLIC, false, "обрц"},
    {USCRIPT_CYRILLIC, true, "ОЦ"},
    {USCRIPT_ARMENIAN, false, "obp"},
    {USCRIPT_ARMENIAN, true, "OQ"},
    {USCRIPT_GEORGIAN, false, "obp"},
    {USCRIPT_ETHIOPIC, false, "ሀበሄ"},
};

struct Lines {
  std::set<int> tops, bottoms;
};

// The script's lines for a letter, measured on the references as the merge
// draws them; false where the table has no row for the script.
bool LinesFor(const std::vector<Font>& fonts, UScriptCode script, bool upper, Lines& lines) {
  for (const ScriptRows& row : kScriptRows) {
    if (row.script != script || row.upper != upper) continue;
    const std::string references = row.references;
    for (std::size_t at = 0; at < references.size();) {
      const char32_t reference = NextCharacter(references, at);
      Bitmap glyph{};
      EXPECT_TRUE(MergedGlyph(fonts, reference, glyph)) << "no font has the reference letter " << Named(reference);
      const Rows body = BodyRows(glyph);
      lines.tops.insert(body.top);
      lines.bottoms.insert(body.bottom);
    }
    return true;
  }
  return false;
}

std::string Listed(const std::set<int>& rows) {
  std::string text;
  for (int row : rows) text += (text.empty() ? "" : " or ") + std::to_string(row);
  return text;
}

}  // namespace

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

// Every glyph not the VGA font's own: strokes as wide as the VGA font's
// (no larger share of 1-pixel strokes than its thinnest letter has), and a
// letter's body on its script's rows. A letter made of a VGA letter and
// marks (Vietnamese ố) keeps that letter unmoved, its body on the same rows
// (a horn, joined to the body, may rise above it).
TEST(Font, EveryGlyphHasTheVgaFontsWeightAndItsScriptsRows) {
  const std::vector<Font> fonts = MergedFonts();
  ASSERT_FALSE(fonts.empty());
  ASSERT_EQ(fonts[0].name, kVgaFont);
  double thinMost = 0;
  char32_t thinnest = 0;
  for (const auto& [cp, rows] : fonts[0].glyphs) {
    if (!u_isalpha(cp)) continue;
    const double share = ThinShare(rows);
    if (share > thinMost) thinMost = share, thinnest = cp;
  }
  ASSERT_GT(thinMost, 0.0);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));

  int measured = 0;
  for (int g = 0; g < kFontGlyphCount; ++g) {
    const char32_t cp = kFontGlyphs[g].codePoint;
    const std::string source = SourceOf(fonts, cp);
    if (source == kVgaFont) continue;
    ++measured;
    const Bitmap glyph = TableGlyph(cp);
    const std::string what = Named(cp) + " from " + source;
    const double share = ThinShare(glyph);
    EXPECT_LE(share, thinMost) << what << ": " << static_cast<int>(100 * share)
                               << "% of its ink in 1-pixel strokes; the VGA font's thinnest letter, " << Named(thinnest)
                               << ", has " << static_cast<int>(100 * thinMost) << "%";
    const int type = u_charType(cp);
    if (type != U_UPPERCASE_LETTER && type != U_LOWERCASE_LETTER && type != U_OTHER_LETTER) continue;
    const Rows body = BodyRows(glyph);

    icu::UnicodeString parts;
    if (nfd->getDecomposition(cp, parts) && parts.length() > 1) {
      const char32_t base = parts.char32At(0);
      ASSERT_EQ(SourceOf(fonts, base), kVgaFont) << what << ": its letter " << Named(base) << " is not the VGA font's";
      const Bitmap baseGlyph = TableGlyph(base);
      int moved = -1;
      for (int row = 15; row >= 0; --row)
        if ((glyph[row] & baseGlyph[row]) != baseGlyph[row]) moved = row;
      EXPECT_EQ(moved, -1) << what << ": its letter " << Named(base) << " is not drawn as the VGA font draws it (row "
                           << moved << ")";
      const Rows baseBody = BodyRows(baseGlyph);
      const bool horn = parts.indexOf(static_cast<char16_t>(0x031B)) >= 0;
      EXPECT_EQ(body.bottom, baseBody.bottom) << what << ": its body ends on row " << body.bottom << ", its letter "
                                              << Named(base) << "'s on row " << baseBody.bottom;
      EXPECT_TRUE(horn ? body.top <= baseBody.top : body.top == baseBody.top)
          << what << ": its body starts on row " << body.top << ", its letter " << Named(base) << "'s on row "
          << baseBody.top;
      continue;
    }
    status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(cp, &status);
    Lines lines;
    ASSERT_TRUE(LinesFor(fonts, script, type == U_UPPERCASE_LETTER, lines))
        << what << ": no reference letters for its script (" << uscript_getName(script) << ") in kScriptRows";
    EXPECT_TRUE(lines.tops.count(body.top))
        << what << ": its body starts on row " << body.top << ", its script's letters on row " << Listed(lines.tops);
    EXPECT_TRUE(lines.bottoms.count(body.bottom)) << what << ": its body ends on row " << body.bottom
                                                  << ", its script's letters on row " << Listed(lines.bottoms);
  }
  EXPECT_GT(measured, 0);
}

// The measures catch a glyph drawn in another hand: the Vietnamese console
// font's o-circumflex-acute is thin and two rows low beside the VGA o.
TEST(Font, TheMeasuresTellAThinLowGlyphFromAVgaOne) {
  const Bitmap vgaO = TableGlyph(U'o');
  const Bitmap thinLowO = {0, 0, 0, 0, 0, 0, 0x3C, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x3C, 0, 0};
  EXPECT_EQ(BodyRows(vgaO).top, 5);
  EXPECT_EQ(BodyRows(vgaO).bottom, 11);
  EXPECT_EQ(ThinShare(vgaO), 0.0);
  EXPECT_EQ(BodyRows(thinLowO).top, 6);
  EXPECT_EQ(BodyRows(thinLowO).bottom, 13);
  EXPECT_GT(ThinShare(thinLowO), 0.5);
  // An accent is a part of its own: e-acute's body is the e's.
  EXPECT_EQ(BodyRows(TableGlyph(U'é')).top, BodyRows(TableGlyph(U'e')).top);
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
