// The title banner in its two variants: the panel, groove and status bar
// along two cuts through the screen, the status bar's texts, and what the
// banner leaves behind for the caller.
#include <string>
#include <vector>

#include "shell/shell.h"
#include "test_support.h"

namespace {

// A run of equal pixels along a cut: from..to (inclusive) in one colour.
struct Run {
  int from, to, colour;
};

void ExpectVerticalCut(int x, const std::vector<Run>& runs, const char* variant) {
  for (const Run& run : runs)
    for (int y = run.from; y <= run.to; ++y)
      ASSERT_EQ(run.colour, headless::Pixel(x, y)) << variant << " at " << x << "," << y;
}

void ExpectHorizontalCut(int y, const std::vector<Run>& runs, const char* variant) {
  for (const Run& run : runs)
    for (int x = run.from; x <= run.to; ++x)
      ASSERT_EQ(run.colour, headless::Pixel(x, y)) << variant << " at " << x << "," << y;
}

// Whether the text cell at row 29, column c holds ink of the colour.
bool CellHasInk(int column, int colour) {
  for (int y = 448; y < 464; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x)
      if (headless::Pixel(x, y) == colour) return true;
  return false;
}

// Columns first..last of row 29 hold ink of the colour at both ends and
// nothing of it just outside.
void ExpectTextSpan(int first, int last, int colour, const char* what) {
  EXPECT_TRUE(CellHasInk(first, colour)) << what;
  EXPECT_TRUE(CellHasInk(last, colour)) << what;
  EXPECT_FALSE(CellHasInk(first - 1, colour)) << what;
  EXPECT_FALSE(CellHasInk(last + 1, colour)) << what;
}

// The screen before a banner: a colour the banner never uses, everywhere.
void DirtyScreen() { FillBox(0, 0, 639, 479, 5); }

}  // namespace

TEST(Banner, FullBannerPanelGrooveAndStatusBar) {
  FreshScreen();
  DirtyScreen();
  DrawTitleBanner();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_NE(5, headless::Pixel(x, y)) << x << "," << y;
  ExpectVerticalCut(600, {{0, 4, 11},      {5, 6, 15},      {7, 9, 0},     {10, 11, 8},
                          {12, 434, 0},    {435, 436, 15},  {437, 438, 0}, {439, 440, 8},
                          {441, 444, 11},  {445, 445, 15},  {446, 464, 0}, {465, 465, 8},
                          {466, 479, 11}},
                    "full");
  ExpectHorizontalCut(200, {{0, 4, 11},    {5, 6, 15},     {7, 9, 0},   {10, 11, 8},  {12, 627, 0},
                            {628, 629, 15}, {630, 632, 0}, {633, 634, 8}, {635, 639, 11}},
                      "full");
  // The status bar's ends: white outline left, dark shadow right.
  EXPECT_EQ(15, headless::Pixel(5, 455));
  EXPECT_EQ(8, headless::Pixel(634, 455));

  ExpectTextSpan(2, 8, 1, "F1=Help");
  ExpectTextSpan(22, 30, 11, "MOLO v1.0");
  ExpectTextSpan(38, 55, 1, "maker's notice");
  // The texts do not overlap: nothing blue between the hint and the notice.
  for (int column = 9; column <= 37; ++column) EXPECT_FALSE(CellHasInk(column, 1)) << column;

  int x, y, colour;
  GetPen(x, y, colour);
  EXPECT_EQ(628, x);
  EXPECT_EQ(436, y);
  EXPECT_EQ(15, colour);
  // The text colour is left blue.
  PrintAt(1, 1, "#");
  bool blue = false;
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 8; ++px) blue |= headless::Pixel(px, py) == 1;
  EXPECT_TRUE(blue);
}

TEST(Banner, ShortBannerEndsThePanelAt325AndLeavesTheStripBelowCyan) {
  FreshScreen();
  DirtyScreen();
  DrawTitleBannerShort();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_NE(5, headless::Pixel(x, y)) << x << "," << y;
  ExpectVerticalCut(600, {{0, 4, 11},      {5, 6, 15},      {7, 9, 0},     {10, 11, 8},
                          {12, 319, 0},    {320, 321, 15},  {322, 323, 0}, {324, 325, 8},
                          {326, 444, 11},  {445, 445, 15},  {446, 464, 0}, {465, 465, 8},
                          {466, 479, 11}},
                    "short");
  ExpectHorizontalCut(200, {{0, 4, 11},    {5, 6, 15},     {7, 9, 0},   {10, 11, 8},  {12, 627, 0},
                            {628, 629, 15}, {630, 632, 0}, {633, 634, 8}, {635, 639, 11}},
                      "short");
  ExpectHorizontalCut(400, {{0, 4, 11}, {5, 634, 11}, {635, 639, 11}}, "short");

  ExpectTextSpan(2, 8, 1, "F1=help");
  ExpectTextSpan(30, 47, 1, "maker's notice");
  for (int column = 9; column <= 29; ++column) EXPECT_FALSE(CellHasInk(column, 1)) << column;
  // No product line.
  for (int column = 2; column <= 79; ++column) EXPECT_FALSE(CellHasInk(column, 11)) << column;

  int x, y, colour;
  GetPen(x, y, colour);
  EXPECT_EQ(628, x);
  EXPECT_EQ(321, y);
  EXPECT_EQ(15, colour);
}

TEST(Banner, HintsDifferOnlyInTheCaseOfTheirH) {
  // The same hint text apart from one letter: the cells of "F1=" agree, the
  // fourth cell differs.
  auto cell = [](int column) {
    std::vector<int> pixels;
    for (int y = 448; y < 464; ++y)
      for (int x = 8 * (column - 1); x < 8 * column; ++x) pixels.push_back(headless::Pixel(x, y));
    return pixels;
  };
  FreshScreen();
  DrawTitleBanner();
  std::vector<std::vector<int>> full;
  for (int column = 2; column <= 8; ++column) full.push_back(cell(column));
  DrawTitleBannerShort();
  for (int column = 2; column <= 8; ++column)
    if (column == 5)
      EXPECT_NE(full[column - 2], cell(column));
    else
      EXPECT_EQ(full[column - 2], cell(column)) << column;
}
