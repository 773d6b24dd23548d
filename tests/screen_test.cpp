// The drawing primitives: every pixel of a region checked against an
// inside/outside rule, so overdraw and off-by-one fail in the same check.
#include <functional>
#include <vector>

#include "test_support.h"
#include "toolkit/font.h"

namespace {

// Checks every pixel of (x1, y1)-(x2, y2): colour `in` where inside(x, y),
// else the background 0. Returns the first wrong pixel as text, or "".
std::string CheckRegion(int x1, int y1, int x2, int y2, int in,
                        const std::function<bool(int, int)>& inside) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      int want = inside(x, y) ? in : 0;
      if (headless::Pixel(x, y) != want)
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               std::to_string(headless::Pixel(x, y)) + ", want " + std::to_string(want);
    }
  return "";
}

struct BoxCase {
  const char* name;
  int x1, y1, x2, y2;
};
// Name ............ Corners
const BoxCase kBoxCases[] = {
    {"normal", 10, 20, 30, 25},
    {"reversed corners", 30, 25, 10, 20},
    {"touching 0 and 639", 0, 0, 639, 3},
    {"touching 479", 600, 470, 639, 479},
    {"partly off screen", -5, -7, 4, 6},
    {"off the bottom right", 630, 475, 700, 500},
    {"one pixel", 5, 5, 5, 5},
};

}  // namespace

class Screen : public ::testing::Test {
 protected:
  void SetUp() override { FreshScreen(); }
};

TEST_F(Screen, FillBoxCoversExactlyItsCornersClipped) {
  for (const BoxCase& c : kBoxCases) {
    ClearScreen();
    FillBox(c.x1, c.y1, c.x2, c.y2, 5);
    int l = std::min(c.x1, c.x2), r = std::max(c.x1, c.x2);
    int t = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
    EXPECT_EQ("", CheckRegion(0, 0, 639, 479, 5, [&](int x, int y) {
                return x >= l && x <= r && y >= t && y <= b;
              })) << c.name;
  }
}

TEST_F(Screen, DrawBoxDrawsOnlyTheOutline) {
  for (const BoxCase& c : kBoxCases) {
    ClearScreen();
    DrawBox(c.x1, c.y1, c.x2, c.y2, 9);
    int l = std::min(c.x1, c.x2), r = std::max(c.x1, c.x2);
    int t = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
    EXPECT_EQ("", CheckRegion(0, 0, 639, 479, 9, [&](int x, int y) {
                bool within = x >= l && x <= r && y >= t && y <= b;
                return within && (x == l || x == r || y == t || y == b);
              })) << c.name;
    int px, py, colour;
    GetPen(px, py, colour);
    EXPECT_EQ(c.x2, px) << c.name;
    EXPECT_EQ(c.y2, py) << c.name;
    EXPECT_EQ(9, colour) << c.name;
  }
}

TEST_F(Screen, LinesIncludeBothEndsAndContinueFromThePen) {
  struct LineCase {
    int x1, y1, x2, y2;
  };
  for (LineCase c : {LineCase{3, 4, 3, 4}, {0, 0, 639, 0}, {10, 10, 2, 2}, {5, 300, 5, 290}}) {
    ClearScreen();
    DrawLine(c.x1, c.y1, c.x2, c.y2, 7);
    EXPECT_EQ(7, headless::Pixel(c.x1, c.y1));
    EXPECT_EQ(7, headless::Pixel(c.x2, c.y2));
  }
  ClearScreen();
  SetPixel(100, 100, 3);
  DrawLineTo(110, 100, 3);
  EXPECT_EQ("", CheckRegion(95, 95, 115, 105, 3, [](int x, int y) { return y == 100 && x >= 100 && x <= 110; }));
  // A line that starts far off the screen draws only its visible part.
  ClearScreen();
  DrawLine(-1000, 50, 1000, 50, 2);
  EXPECT_EQ("", CheckRegion(0, 45, 639, 55, 2, [](int, int y) { return y == 50; }));
}

TEST_F(Screen, CircleAndArcs) {
  DrawCircle(100, 100, 10, 4);
  for (auto [x, y] : {std::pair{110, 100}, {90, 100}, {100, 90}, {100, 110}})
    EXPECT_EQ(4, headless::Pixel(x, y));
  EXPECT_EQ(0, headless::Pixel(100, 100));
  int px, py, colour;
  GetPen(px, py, colour);
  EXPECT_EQ(100, px);
  EXPECT_EQ(100, py);

  // From 1.57 (up) counter-clockwise to 0 (right): over the left and the bottom.
  ClearScreen();
  DrawCircle(200, 200, 14, 2, 1.57, 0);
  EXPECT_EQ(2, headless::Pixel(200, 186));  // top end
  EXPECT_EQ(2, headless::Pixel(186, 200));  // left
  EXPECT_EQ(2, headless::Pixel(200, 214));  // bottom
  EXPECT_EQ(2, headless::Pixel(214, 200));  // right end
  EXPECT_EQ(0, headless::Pixel(210, 190));  // the open upper right
  EXPECT_EQ("", CheckRegion(201, 185, 215, 199, 2, [](int, int) { return false; }));

  // A circle partly off the screen is clipped.
  ClearScreen();
  DrawCircle(0, 0, 20, 6);
  EXPECT_EQ(6, headless::Pixel(20, 0));
  EXPECT_EQ(6, headless::Pixel(0, 20));
}

TEST_F(Screen, FloodFillStopsAtTheBorderOnly) {
  DrawBox(10, 10, 50, 40, 13);
  FillBox(20, 20, 25, 25, 3);  // an island of another colour is filled over
  FloodFill(30, 30, 14, 13);
  EXPECT_EQ("", CheckRegion(11, 11, 49, 39, 14, [](int, int) { return true; }));
  EXPECT_EQ(0, headless::Pixel(9, 9));
  EXPECT_EQ(0, headless::Pixel(51, 30));

  // Fill colour equal to the border colour fills an outline of that colour.
  ClearScreen();
  DrawBox(100, 100, 120, 110, 4);
  FloodFill(110, 105, 4, 4);
  EXPECT_EQ("", CheckRegion(99, 99, 121, 111, 4, [](int x, int y) {
              return x >= 100 && x <= 120 && y >= 100 && y <= 110;
            }));

  // A seed off the screen, or on the border, fills nothing.
  ClearScreen();
  FloodFill(-1, 10, 5, 13);
  FloodFill(10, 480, 5, 13);
  DrawBox(0, 0, 5, 5, 13);
  FloodFill(0, 0, 5, 13);
  EXPECT_EQ("", CheckRegion(0, 0, 639, 479, 13, [](int x, int y) {
              return (x == 0 || x == 5 || y == 0 || y == 5) && x <= 5 && y <= 5;
            }));
}

TEST_F(Screen, PutImageCombinesByExclusiveOr) {
  // A 3 by 1 record: width 3, height 1, one byte per plane; only the top
  // three bits of each plane byte count. Colours 5, 2, 0b1111.
  std::vector<std::uint8_t> record = {3, 0, 1, 0, 0b10111111, 0b01111111, 0b10111111, 0b00111111};
  ASSERT_EQ(8, ImageRecordSize(3, 1));
  SetPixel(11, 10, 3);
  PutImage(10, 10, record);
  EXPECT_EQ(5, headless::Pixel(10, 10));
  EXPECT_EQ(2 ^ 3, headless::Pixel(11, 10));  // mixed with the colour 3 beneath
  EXPECT_EQ(15, headless::Pixel(12, 10));
  EXPECT_EQ(0, headless::Pixel(13, 10));  // bits past the width are not placed
  PutImage(10, 10, record);
  EXPECT_EQ(0, headless::Pixel(10, 10));
  EXPECT_EQ(3, headless::Pixel(11, 10));
  EXPECT_EQ(0, headless::Pixel(12, 10));
}

TEST_F(Screen, SaveRectThenPutImageRestoresAndFitsTheRules) {
  for (int i = 0; i < 40; ++i) DrawLine(i * 3, 0, 639 - i * 5, 479, i % 16);
  std::vector<std::uint8_t> saved(ImageRecordSize(421, 91));
  ASSERT_EQ(19296u, saved.size());
  SaveRect(110, 185, 530, 275, saved);
  std::vector<std::uint8_t> before(platform::Pixels(), platform::Pixels() + 640 * 480);
  FillBox(110, 185, 530, 275, 0);
  PutImage(110, 185, saved);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::Pixels()));

  // Exactly at the bottom-right corner is accepted; one pixel further is not.
  std::vector<std::uint8_t> small(ImageRecordSize(10, 10));
  SaveRect(0, 0, 9, 9, small);
  PutImage(630, 470, small);
  EXPECT_THROW(PutImage(631, 470, small), headless::FatalError);
  EXPECT_THROW(PutImage(630, 471, small), headless::FatalError);
  EXPECT_THROW(PutImage(-1, 0, small), headless::FatalError);
  try {
    PutImage(631, 470, small);
  } catch (const headless::FatalError& e) {
    EXPECT_EQ("Illegal function call", e.message);
  }
  // A record claiming more rows than its buffer holds is refused, not read past.
  std::vector<std::uint8_t> lying = {10, 0, 200, 0, 0, 0, 0, 0};
  EXPECT_THROW(PutImage(0, 0, lying), headless::FatalError);
}

TEST_F(Screen, PrintAtPaintsWholeCells) {
  FillBox(0, 0, 639, 479, 11);
  SetTextColour(1);
  PrintAt(2, 3, "I");
  // The cell of row 2, column 3 is (16, 16)-(23, 31): glyph in colour 1, the rest colour 0.
  int ink = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) {
      int p = headless::Pixel(x, y);
      EXPECT_TRUE(p == 0 || p == 1) << x << "," << y;
      ink += p == 1;
    }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(11, headless::Pixel(15, 16));
  EXPECT_EQ(11, headless::Pixel(24, 16));
  EXPECT_EQ(11, headless::Pixel(16, 32));

  // Control characters and bytes that start no character print as blank
  // cells; text past column 80 is clipped.
  PrintAt(5, 1, std::string("\x01\xff", 2));
  EXPECT_EQ("", CheckRegion(0, 64, 15, 79, 0, [](int, int) { return false; }));
  PrintAt(30, 79, "abcdef");
  EXPECT_EQ(11, headless::Pixel(0, 479));
}

TEST_F(Screen, PrintAtTakesUtf8ACharacterACellAndLeavesBadBytesBlank) {
  struct Case {
    std::string text;
    std::u32string cells;  // the character each cell shows, U+0020 for a blank one
  };
  const Case kCases[] = {
      {"f\xc3\xbcnf", U"f\u00fcnf"},             // fünf
      {"gro\xc3\x9f" "e", U"gro\u00dfe"},          // große
      {"\xc2\xbfS\xc3\xad?", U"\u00bfS\u00ed?"},  // ¿Sí?
      {"a\xe2\x88\x91" "b", U"a b"},               // a sign the font lacks: one blank cell
      {"a\xff" "b", U"a b"},                       // a byte that starts nothing
      {"\xc3", U" "},                             // cut short at the end
      {"\xc3x", U" x"},                           // cut short by the next character
      {"\xc0\xaf", U"  "},                        // overlong: each byte a blank
      {"\xed\xa0\x80", U"   "},                   // a surrogate
      {"\xf4\x90\x80\x80", U"    "},              // past U+10FFFF
  };
  for (const Case& c : kCases) {
    FillBox(0, 0, 639, 479, 11);
    SetTextColour(1);
    PrintAt(3, 5, c.text);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      const unsigned char* glyph = GlyphOf(c.cells[i]);
      ASSERT_NE(nullptr, glyph);
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
          int want = (glyph[gy] & (0x80 >> gx)) ? 1 : 0;
          ASSERT_EQ(want, headless::Pixel(8 * (4 + static_cast<int>(i)) + gx, 32 + gy))
              << "cell " << i << " of case " << &c - kCases;
        }
    }
    // Nothing past the last cell.
    EXPECT_EQ(11, headless::Pixel(8 * (4 + static_cast<int>(c.cells.size())), 40)) << &c - kCases;
  }
}

TEST_F(Screen, NumbersPrintWithTheirBlanks) {
  // " 7 " and "-3 " take three cells each: the blanks are colour-0 cells.
  FillBox(0, 0, 639, 479, 11);
  PrintAt(1, 1, 7);
  PrintAt(2, 1, -3);
  for (int row : {0, 1}) {
    EXPECT_EQ(0, headless::Pixel(20, 16 * row + 8));  // inside the third cell
    EXPECT_EQ(11, headless::Pixel(24, 16 * row + 8));  // just past it
  }
  bool minusInk = false;
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 8; ++x) minusInk |= headless::Pixel(x, y) != 0;
  EXPECT_TRUE(minusInk);
  bool blankFirst = true;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) blankFirst &= headless::Pixel(x, y) == 0;
  EXPECT_TRUE(blankFirst);
}

TEST_F(Screen, PaletteChangesAreKept) {
  SetPaletteEntry(4, 10, 20, 30);
  int r, g, b;
  platform::GetPaletteLevels(4, r, g, b);
  EXPECT_EQ(10, r);
  EXPECT_EQ(20, g);
  EXPECT_EQ(30, b);
}
