// Figure strings: moves, counts, the no-draw prefix and fills.
#include "test_support.h"
#include "toolkit/drawstring.h"

class DrawString : public ::testing::Test {
 protected:
  void SetUp() override { FreshScreen(); }
  static void PenAt(int x, int y, int colour) { SetPixel(x, y, colour); }
  static std::pair<int, int> Pen() {
    int x, y, c;
    GetPen(x, y, c);
    return {x, y};
  }
  static int PenColour() {
    int x, y, c;
    GetPen(x, y, c);
    return c;
  }
};

TEST_F(DrawString, MovesCountsAndDefaults) {
  struct Case {
    const char* text;
    int x, y;  // where the pen ends, from (100, 100)
  };
  const Case kCases[] = {
      // Text ............ End
      {"U10", 100, 90},
      {"D10", 100, 110},
      {"L10", 90, 100},
      {"R10", 110, 100},
      {"E10", 110, 90},
      {"F10", 110, 110},
      {"G10", 90, 110},
      {"H10", 90, 90},
      {"R", 101, 100},           // no count: 1
      {"r5 d5", 105, 105},       // lower case, blanks
      {"R 5\tD\t5", 105, 105},   // blanks inside commands
      {"R5;D5", 105, 105},       // a ';' after a number
      {"R-5", 95, 100},          // a negative count
      {"R+5", 105, 100},
      {"BDBR", 101, 101},        // no-draw moves without counts
      {"E10r 290", 400, 90},     // a letter ends a count
      {"Q5X R2", 102, 100},      // letters outside the language are passed over
      {"P4", 100, 100},          // a fill without ',' cannot be read
  };
  for (const Case& c : kCases) {
    ClearScreen();
    PenAt(100, 100, 7);
    RunDrawString(c.text);
    EXPECT_EQ(std::make_pair(c.x, c.y), Pen()) << c.text;
  }
}

TEST_F(DrawString, NoDrawPrefixSkipsOnlyTheNextMove) {
  PenAt(100, 100, 7);
  RunDrawString("BR5R5");
  EXPECT_EQ(0, headless::Pixel(103, 100));
  EXPECT_EQ(7, headless::Pixel(105, 100));
  EXPECT_EQ(7, headless::Pixel(110, 100));
  EXPECT_EQ(0, headless::Pixel(111, 100));
}

TEST_F(DrawString, LeftPointingTriangleIsOutlinedAndFilled) {
  PenAt(100, 204, 14);
  RunDrawString("D40H20E20D20BL5P14,14");
  EXPECT_EQ(std::make_pair(95, 224), Pen());
  for (auto [x, y] : {std::pair{100, 204}, {100, 244}, {80, 224}, {90, 214}, {90, 234}, {95, 224}, {85, 224}})
    EXPECT_EQ(14, headless::Pixel(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{101, 224}, {79, 224}, {100, 203}, {100, 245}, {88, 212}})
    EXPECT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
}

TEST_F(DrawString, FillSetsThePenColourForTheNextString) {
  PenAt(50, 50, 4);
  RunDrawString("R10D10L10U10BF2P4,4");
  EXPECT_EQ(4, PenColour());
  RunDrawString("BR20R5");
  EXPECT_EQ(4, headless::Pixel(77, 52));
}

TEST_F(DrawString, FillOffTheScreenFillsNothing) {
  DrawBox(0, 0, 20, 20, 13);
  SetPen(5, 5, 13);
  RunDrawString("BU20P4,13");
  EXPECT_EQ(0, headless::Pixel(5, 5));
  EXPECT_EQ(0, headless::Pixel(10, 10));
  EXPECT_EQ(4, PenColour());
}

TEST_F(DrawString, UnreadableTextDoesNoHarm) {
  // From the pen at (320, 240) in colour 2, the only ink on the screen: what
  // is passed over leaves both alone, a move too long for 16 bits stops at
  // the edge of that reach and draws only what lies on the screen.
  struct Case {
    const char* text;
    int x, y;  // where the pen ends
    int lit;   // pixels not colour 0 afterwards
  };
  const Case kCases[] = {
      // Text ................... End ............. Lit
      {"P",                      320, 240,          1},       // a fill without its colours
      {"P,",                     320, 240,          0},       // fill 0 up to colour 1: the screen
      {"P1,",                    320, 240,          307200},  // fill 1 up to colour 1: the screen
      {"B",                      320, 240,          1},       // no-draw with no move
      {"BBBB",                   320, 240,          1},
      {"R99999999",              32767, 240,        320},     // to the right edge and beyond
      {"L-99999999U99999999",    32767, -32527,     320},     // then up, far off the screen
      {"\x01\x02\xff",           320, 240,          1},       // bytes of no meaning
      {"P16,300",                320, 240,          0},       // colours out of range
      {",,,;;;",                 320, 240,          1},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    PenAt(320, 240, 2);
    RunDrawString(c.text);
    EXPECT_EQ(std::make_pair(c.x, c.y), Pen()) << c.text;
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) lit += headless::Pixel(x, y) != 0;
    EXPECT_EQ(c.lit, lit) << c.text;
  }
  // The long move's line is the row from the pen to the right edge.
  FreshScreen();
  PenAt(320, 240, 2);
  RunDrawString("R99999999");
  for (int x = 320; x < 640; ++x) ASSERT_EQ(2, headless::Pixel(x, 240)) << x;
}
