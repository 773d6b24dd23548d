// The start-up emblem: the backing square's edge, the pinwheel's doubled
// lines and the four blade colours, at the size the start-up screen uses.
#include <cstdlib>

#include "test_support.h"
#include "toolkit/widgets.h"

class Emblem : public ::testing::Test {
 protected:
  void SetUp() override { FreshScreen(); }
};

TEST_F(Emblem, BackingSquareHasItsCutCornersAndLightGreenEdge) {
  DrawEmblem(320, 200, 300);
  // The square of side 310 around (320, 200) with 10-by-10 corners cut off:
  // (165,55) (175,45) (465,45) (475,55) (475,345) (465,355) (175,355) (165,345).
  for (int y = 30; y <= 370; ++y)
    for (int x = 150; x <= 490; ++x) {
      int dx = std::abs(x - 320), dy = std::abs(y - 200);
      bool inside = dx <= 155 && dy <= 155 && dx + dy <= 300;
      bool edge = inside && (dx == 155 || dy == 155 || dx + dy == 300);
      int p = headless::Pixel(x, y);
      if (!inside) {
        ASSERT_EQ(0, p) << x << "," << y;
      } else if (edge) {
        ASSERT_EQ(10, p) << x << "," << y;
      } else {
        ASSERT_NE(0, p) << x << "," << y;
      }
    }
  // The fill began just inside the left edge and the rest stays dark grey.
  EXPECT_EQ(8, headless::Pixel(167, 55));
  EXPECT_EQ(8, headless::Pixel(200, 330));
  EXPECT_EQ(8, headless::Pixel(450, 70));
}

TEST_F(Emblem, PinwheelLinesAreDoubledAndBladesFilled) {
  DrawEmblem(320, 200, 300);
  struct Segment {
    int x1, y1, x2, y2;
  };
  const Segment kFirstPass[] = {
      // From ...... To
      {320, 50, 320, 350},   // vertical axis
      {320, 350, 245, 230},  // up to the left
      {245, 230, 395, 170},  // across
      {395, 170, 320, 50},   // back to the top
      {470, 200, 170, 200},  // horizontal axis
      {170, 200, 290, 125},  // up to the right
      {290, 125, 350, 275},  // down past the axis
      {350, 275, 470, 200},  // back to the right end
  };
  // The other two passes draw the same lines moved by (-1, 0) and (-1, -1).
  for (const Segment& s : kFirstPass)
    for (auto [ox, oy] : {std::pair{0, 0}, {-1, 0}, {-1, -1}}) {
      EXPECT_EQ(13, headless::Pixel(s.x1 + ox, s.y1 + oy)) << s.x1 + ox << "," << s.y1 + oy;
      EXPECT_EQ(13, headless::Pixel(s.x2 + ox, s.y2 + oy)) << s.x2 + ox << "," << s.y2 + oy;
    }
  // Between the passes there is no gap: the vertical axis is two pixels wide
  // all along, and nothing lies beside it where no blade touches it.
  for (int y = 51; y <= 349; ++y) {
    ASSERT_EQ(13, headless::Pixel(320, y)) << y;
    ASSERT_EQ(13, headless::Pixel(319, y)) << y;
  }
  EXPECT_EQ(8, headless::Pixel(318, 60));
  EXPECT_EQ(8, headless::Pixel(321, 340));
  struct Blade {
    int x, y, colour;
  };
  const Blade kBlades[] = {
      // Fill point  Colour
      {290, 170, 10},  // top left
      {350, 170, 9},   // top right
      {350, 230, 14},  // bottom right
      {290, 230, 12},  // bottom left
      {250, 160, 10},  // top left, further out
      {350, 120, 9},   // top right, further out
      {390, 230, 14},  // bottom right, further out
      {300, 290, 12},  // bottom left, further out
  };
  for (const Blade& b : kBlades)
    EXPECT_EQ(b.colour, headless::Pixel(b.x, b.y)) << b.x << "," << b.y;
}

TEST_F(Emblem, SmallEmblemHasNoBackingSquare) {
  FillBox(0, 0, 639, 479, 3);
  DrawEmblem(100, 100, 100);
  // Outside the pinwheel's reach nothing changes; the blades are still filled.
  for (int y = 40; y <= 160; ++y)
    for (int x = 40; x <= 160; ++x)
      if (std::abs(x - 100) > 51 || std::abs(y - 100) > 51) {
        ASSERT_EQ(3, headless::Pixel(x, y)) << x << "," << y;
      }
  EXPECT_EQ(10, headless::Pixel(90, 90));
  EXPECT_EQ(9, headless::Pixel(110, 90));
  EXPECT_EQ(14, headless::Pixel(110, 110));
  EXPECT_EQ(12, headless::Pixel(90, 110));
}
