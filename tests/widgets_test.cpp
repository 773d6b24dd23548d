// The shared widgets: frame bevels pixel by pixel, the icons' outlines and
// fills, the go-on button's ring and hit square, the seven-segment digits and
// the answer signals' flashes, tones and waits on the virtual clock.
#include <cmath>
#include <vector>

#include "platform/input.h"
#include "test_support.h"
#include "toolkit/widgets.h"

namespace {

constexpr int kGround = 5;  // a colour no widget uses, to see what was drawn

}  // namespace

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshScreen();
    FillBox(0, 0, 639, 479, kGround);
  }
};

// --- Frames -------------------------------------------------------------------

// What a bevel pixel at (px, py) of the frame (x, y, w, h) should be: on the
// bottom or right band (the dark side of a raised frame, mitred so that it
// wins at the corners), on the top or left band, or neither.
enum class Band { kNone, kTopLeft, kBottomRight };
Band BevelBand(int x, int y, int w, int h, int px, int py) {
  int dx = px - x, dy = py - y, rx = x + w - px, ry = y + h - py;
  if (dx < 0 || dy < 0 || rx < 0 || ry < 0) return Band::kNone;
  bool bottom = ry <= 2 && dx >= ry;
  bool right = rx <= 2 && dy >= rx && ry >= rx;
  if (bottom || right) return Band::kBottomRight;
  if (dx <= 2 || dy <= 2) return Band::kTopLeft;
  return Band::kNone;
}

struct FrameCase {
  int x, y, w, h;
  const char* name;
};
const FrameCase kFrameCases[] = {
    // x    y    w    h
    {32, 390, 60, 35, "star button"},
    {200, 100, 6, 5, "small"},
    {0, 0, 40, 30, "touching the top-left corner"},
    {600, 450, 39, 29, "touching the bottom-right corner"},
};

TEST_F(Widgets, RaisedFrameIsLightTopLeftDarkBottomRightInAYellowOutline) {
  for (const FrameCase& c : kFrameCases) {
    FillBox(0, 0, 639, 479, kGround);
    DrawRaisedFrame(c.x, c.y, c.w, c.h);
    for (int py = c.y - 3; py <= c.y + c.h + 3; ++py)
      for (int px = c.x - 3; px <= c.x + c.w + 3; ++px) {
        if (headless::Pixel(px, py) < 0) continue;
        bool outline = (px == c.x - 1 || px == c.x + c.w + 1) && py >= c.y - 1 && py <= c.y + c.h + 1;
        outline |= (py == c.y - 1 || py == c.y + c.h + 1) && px >= c.x - 1 && px <= c.x + c.w + 1;
        Band band = BevelBand(c.x, c.y, c.w, c.h, px, py);
        int expected = outline ? 14 : band == Band::kTopLeft ? 15 : band == Band::kBottomRight ? 8 : kGround;
        ASSERT_EQ(expected, headless::Pixel(px, py)) << c.name << " at " << px << "," << py;
      }
  }
  // The dark lines cover the light ones at the two far corners.
  FillBox(0, 0, 639, 479, kGround);
  DrawRaisedFrame(100, 100, 50, 40);
  EXPECT_EQ(8, headless::Pixel(150, 100));
  EXPECT_EQ(8, headless::Pixel(100, 140));
}

TEST_F(Widgets, SunkenFrameSwapsTheBevelAndHasNoOutline) {
  for (const FrameCase& c : kFrameCases) {
    FillBox(0, 0, 639, 479, kGround);
    DrawSunkenFrame(c.x, c.y, c.w, c.h);
    for (int py = c.y - 3; py <= c.y + c.h + 3; ++py)
      for (int px = c.x - 3; px <= c.x + c.w + 3; ++px) {
        if (headless::Pixel(px, py) < 0) continue;
        Band band = BevelBand(c.x, c.y, c.w, c.h, px, py);
        int expected = band == Band::kTopLeft ? 8 : band == Band::kBottomRight ? 15 : kGround;
        ASSERT_EQ(expected, headless::Pixel(px, py)) << c.name << " at " << px << "," << py;
      }
  }
}

// --- Icons --------------------------------------------------------------------------

struct IconCase {
  void (*draw)(int, int);
  const char* name;
  std::vector<std::pair<int, int>> outline;  // corners, relative to (x, y)
  int outlineColour;
  std::pair<int, int> fillPoint;
  int fillColour;
  std::vector<std::pair<int, int>> outside;  // points the icon leaves alone
  int left, top, right, bottom;              // its bounding box
};

TEST_F(Widgets, IconsLandOnTheirCornersAndFillOnlyTheirInside) {
  const IconCase kIcons[] = {
      {DrawEnterArrow, "enter arrow",
       {{0, 0}, {10, 0}, {10, 20}, {-10, 20}, {-10, 25}, {-20, 15}, {-10, 5}, {-10, 10}, {0, 10}},
       6, {3, 3}, 2,
       {{-5, 5}, {-15, 5}, {5, 23}},
       -20, 0, 10, 25},
      {DrawBackArrow, "back arrow",
       {{0, 0}, {-20, 0}, {-20, 5}, {-31, -6}, {-20, -17}, {-20, -12}, {0, -12}, {0, -1}},
       4, {-2, -3}, 11,
       {{-25, 3}, {-25, -15}, {-10, -14}},
       -31, -17, 0, 5},
      {DrawExitIcon, "exit icon",
       {{0, 0}, {-25, 0}, {-25, 25}, {0, 25}, {0, 19}, {-2, 19}, {-2, 23}, {-23, 23}, {-23, 2},
        {-2, 2}, {-2, 6}, {0, 6}, {9, 11}, {9, 8}, {14, 13}, {9, 18}, {9, 15}, {-11, 15}, {-11, 12}},
       4, {-10, 13}, 4,
       // Inside the box above and below the arrow, and the open side.
       {{-12, 6}, {-12, 20}, {0, 8}, {-1, 17}, {-20, 13}},
       -25, 0, 14, 25},
      {[](int x, int y) { DrawExitIconIn(x, y, 8); }, "exit icon in grey",
       {{0, 0}, {-25, 0}, {-25, 25}, {0, 25}, {9, 11}, {14, 13}, {-11, 15}},
       8, {-10, 13}, 8,
       {{-12, 6}, {-12, 20}, {0, 8}, {-1, 17}, {-20, 13}},
       -25, 0, 14, 25},
      {[](int x, int y) { DrawSpeakerIcon(x, y, true); }, "speaker",
       // The magnet and the cone, then the two waves.
       {{0, 0}, {4, 0}, {10, -6}, {10, 14}, {4, 8}, {0, 8},
        {13, 0}, {15, 2}, {15, 6}, {13, 8}, {16, -4}, {20, 0}, {20, 8}, {16, 12}},
       13, {2, 4}, 13,
       // Left of the magnet, above the cone, between the cone and the waves.
       {{-2, 4}, {5, -3}, {12, 4}, {17, 4}},
       0, -6, 20, 14},
      {[](int x, int y) { DrawSpeakerIcon(x, y, false); }, "speaker crossed out",
       {{0, 0}, {10, -6}, {10, 14}, {4, 8}, {0, 8}},
       13, {2, 4}, 13,
       // No waves.
       {{13, 0}, {15, 4}, {20, 4}, {16, 12}},
       -4, -7, 22, 15},
  };
  const int x = 300, y = 200;
  for (const IconCase& icon : kIcons) {
    FillBox(0, 0, 639, 479, 0);
    icon.draw(x, y);
    for (auto [dx, dy] : icon.outline)
      EXPECT_EQ(icon.outlineColour, headless::Pixel(x + dx, y + dy)) << icon.name << " corner " << dx << "," << dy;
    EXPECT_EQ(icon.fillColour, headless::Pixel(x + icon.fillPoint.first, y + icon.fillPoint.second)) << icon.name;
    for (auto [dx, dy] : icon.outside)
      EXPECT_EQ(0, headless::Pixel(x + dx, y + dy)) << icon.name << " outside " << dx << "," << dy;
    // Nothing is drawn beyond the icon's box, so no fill ran out of it.
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px)
        if (px < x + icon.left || px > x + icon.right || py < y + icon.top || py > y + icon.bottom) {
          ASSERT_EQ(0, headless::Pixel(px, py)) << icon.name << " at " << px << "," << py;
        }
  }
}

// --- Go-on button -------------------------------------------------------------------

TEST_F(Widgets, GoOnButtonRingAndHeadAreFilledInsideTheirOutline) {
  const int x = 320, y = 240;
  headless::QueueKey("x");
  ASSERT_TRUE(RunScript([&] { WaitForGoButton(x, y); }));
  // The frame is a raised frame of 38 by 43 from (x - 20, y - 22).
  EXPECT_EQ(14, headless::Pixel(x - 21, y - 23));
  EXPECT_EQ(15, headless::Pixel(x - 20, y));
  EXPECT_EQ(8, headless::Pixel(x + 18, y));
  // Light green inside the ring and the head, their outline green.
  for (auto [dx, dy] : {std::pair{-12, 0}, {0, 12}, {12, 1}, {-9, -8}, {2, -12}})
    EXPECT_EQ(10, headless::Pixel(x + dx, y + dy)) << dx << "," << dy;
  for (auto [dx, dy] : {std::pair{-14, 0}, {-11, 0}, {11, 0}, {14, 0}, {0, -18}, {6, -12}, {0, -6}})
    EXPECT_EQ(2, headless::Pixel(x + dx, y + dy)) << dx << "," << dy;
  // The fill stayed in: inside the frame, light green only within the ring's
  // outer circle or the head's triangle; the middle and the open quarter
  // outside the head keep the ground.
  for (int py = y - 19; py <= y + 18; ++py)
    for (int px = x - 17; px <= x + 15; ++px) {
      if (headless::Pixel(px, py) != 10) continue;
      bool inRing = std::hypot(px - x, py - y) <= 14.5;
      bool inHead = px >= x && px <= x + 6 && py >= y - 18 && py <= y - 6;
      ASSERT_TRUE(inRing || inHead) << px << "," << py;
    }
  EXPECT_EQ(kGround, headless::Pixel(x, y));
  EXPECT_EQ(kGround, headless::Pixel(x + 10, y - 10));
  EXPECT_EQ(kGround, headless::Pixel(x - 15, y - 19));
}

TEST_F(Widgets, GoOnButtonAnswersClicksInsideItsOpenSquareOnly) {
  struct Case {
    int dx, dy, buttons;
    bool returns;
  };
  constexpr Case kCases[] = {
      // Offset   Button                       Returns
      {0, 0, platform::kButtonLeft, true},
      {0, 0, platform::kButtonRight, true},
      {-19, -19, platform::kButtonLeft, true},
      {19, 19, platform::kButtonLeft, true},
      {-20, 0, platform::kButtonLeft, false},
      {20, 0, platform::kButtonLeft, false},
      {0, -20, platform::kButtonLeft, false},
      {0, 20, platform::kButtonLeft, false},
      // Inside the frame, outside the square.
      {0, -21, platform::kButtonLeft, false},
  };
  const int x = 400, y = 300;
  for (const Case& c : kCases) {
    FreshScreen();
    headless::QueueClick(x + c.dx, y + c.dy, c.buttons);
    bool returned = RunScript([&] { WaitForGoButton(x, y); });
    EXPECT_EQ(c.returns, returned) << c.dx << "," << c.dy << " buttons " << c.buttons;
    // Shown while it waits, hidden once it returns.
    EXPECT_EQ(!c.returns, platform::MouseIsShown()) << c.dx << "," << c.dy;
  }
}

TEST_F(Widgets, GoOnButtonIgnoresKeysTypedBeforeIt) {
  platform::input::PostKey("a");
  EXPECT_FALSE(RunScript([] { WaitForGoButton(320, 240); }));
  // A key typed while it waits ends it.
  FreshScreen();
  headless::QueueKey(kKeyEnter);
  EXPECT_TRUE(RunScript([] { WaitForGoButton(320, 240); }));
  EXPECT_FALSE(platform::MouseIsShown());
}

// --- Digits ---------------------------------------------------------------------------

// Each digit with stroke 1 and segment 3: a 6 by 10 pixel cell.
constexpr const char* kDigitMaps[10][10] = {
    {"######", "######", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "######", "######"},
    {"...###", "...###", "....##", "....##", "....##", "....##", "....##", "....##", "....##", "....##"},
    {"######", "######", "....##", "....##", "######", "######", "##....", "##....", "######", "######"},
    {"######", "######", "....##", "....##", "######", "######", "....##", "....##", "######", "######"},
    {"##....", "##....", "##..##", "##..##", "######", "######", "....##", "....##", "....##", "....##"},
    {"######", "######", "##....", "##....", "######", "######", "....##", "....##", "######", "######"},
    {"######", "######", "##....", "##....", "######", "######", "##..##", "##..##", "######", "######"},
    {"######", "######", "....##", "....##", "...###", "...###", "....##", "....##", "....##", "....##"},
    {"######", "######", "##..##", "##..##", "######", "######", "##..##", "##..##", "######", "######"},
    {"######", "######", "##..##", "##..##", "######", "######", "....##", "....##", "######", "######"},
};

TEST_F(Widgets, EachDigitIsItsBoxesOverTheBackgroundBox) {
  for (int digit = 0; digit <= 9; ++digit) {
    FillBox(0, 0, 639, 479, kGround);
    DrawDigit(100, 50, 1, 3, 4, digit, 15);
    for (int py = 48; py <= 62; ++py)
      for (int px = 98; px <= 108; ++px) {
        int cx = px - 100, cy = py - 50;
        int expected = kGround;
        if (cx >= 0 && cx < 6 && cy >= 0 && cy < 10) expected = kDigitMaps[digit][cy][cx] == '#' ? 4 : 15;
        ASSERT_EQ(expected, headless::Pixel(px, py)) << "digit " << digit << " at " << cx << "," << cy;
      }
  }
}

TEST_F(Widgets, DigitOneAtTheCountingGameSizeAndValuesOutsideTheRange) {
  // Stroke 3, segment 6 at (134, 280): the cell (134,280)-(146,301), the one
  // its flag (140,280)-(146,283) and its stroke (143,280)-(146,301).
  auto inBox = [](int px, int py, int x1, int y1, int x2, int y2) {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
  };
  struct Case {
    int digit;
    bool inked;
  };
  for (Case c : {Case{1, true}, Case{10, false}, Case{-1, false}}) {
    FillBox(0, 0, 639, 479, kGround);
    // Drawn over an eight: the background box replaces it completely.
    DrawDigit(134, 280, 3, 6, 9, 8, 0);
    DrawDigit(134, 280, 3, 6, 4, c.digit, 0);
    for (int py = 276; py <= 305; ++py)
      for (int px = 130; px <= 150; ++px) {
        int expected = kGround;
        if (inBox(px, py, 134, 280, 146, 301)) expected = 0;
        if (c.inked && (inBox(px, py, 140, 280, 146, 283) || inBox(px, py, 143, 280, 146, 301))) expected = 4;
        ASSERT_EQ(expected, headless::Pixel(px, py)) << "digit " << c.digit << " at " << px << "," << py;
      }
  }
}

// --- Answer signals -------------------------------------------------------------------

struct Flash {
  double at;  // seconds after the signal started
  int red, green, blue;
};

void ExpectSignal(void (*signal)(), const std::vector<Flash>& flashes, int hz, int ticks,
                  const std::vector<double>& toneTimes, double duration) {
  FreshScreen();
  // A picture in every colour, to see that nothing is redrawn.
  for (int i = 0; i < 16; ++i) FillBox(40 * i, 0, 40 * i + 39, 479, i);
  DrawRaisedFrame(100, 100, 200, 100);
  std::vector<int> before = ScreenPixels();
  std::size_t changesBefore = headless::PaletteChanges().size();
  double start = headless::Now();
  signal();
  EXPECT_NEAR(duration, headless::Now() - start, 0.03);
  EXPECT_EQ(before, ScreenPixels());

  std::vector<headless::PaletteChange> changes(headless::PaletteChanges().begin() + changesBefore,
                                               headless::PaletteChanges().end());
  ASSERT_EQ(flashes.size(), changes.size());
  for (std::size_t i = 0; i < flashes.size(); ++i) {
    EXPECT_EQ(0, changes[i].colour);
    // Each wait is kept to within a few milliseconds of the virtual clock.
    double previous = i == 0 ? 0.0 : flashes[i - 1].at;
    double previousAt = i == 0 ? start : changes[i - 1].at;
    EXPECT_NEAR(flashes[i].at - previous, changes[i].at - previousAt, 0.005) << "change " << i;
    EXPECT_EQ(flashes[i].red, changes[i].red) << "change " << i;
    EXPECT_EQ(flashes[i].green, changes[i].green) << "change " << i;
    EXPECT_EQ(flashes[i].blue, changes[i].blue) << "change " << i;
  }
  int r, g, b;
  platform::GetPaletteLevels(0, r, g, b);
  EXPECT_EQ(42, r);
  EXPECT_EQ(42, g);
  EXPECT_EQ(42, b);

  ASSERT_EQ(toneTimes.size(), headless::Sounds().size());
  for (std::size_t i = 0; i < toneTimes.size(); ++i) {
    EXPECT_EQ(hz, headless::Sounds()[i].hz);
    EXPECT_EQ(ticks, headless::Sounds()[i].ticks);
    EXPECT_NEAR(toneTimes[i], headless::Sounds()[i].at - start, 0.02);
  }
}

TEST(Signals, RightAnswerFlashesGreenShortlyThreeTimesThenLong) {
  ExpectSignal(SignalCorrect,
               {{0.0, 0, 63, 0}, {0.2, 42, 42, 42}, {0.5, 0, 63, 0}, {0.7, 42, 42, 42},
                {1.0, 0, 63, 0}, {1.2, 42, 42, 42}, {1.5, 0, 63, 0}, {2.2, 42, 42, 42}},
               3000, 2, {0.0, 0.5, 1.0}, 2.2);
}

TEST(Signals, WrongAnswerFlashesRedLongThreeTimesWithShortGaps) {
  ExpectSignal(SignalWrong,
               {{0.0, 63, 0, 0}, {0.3, 42, 42, 42}, {0.5, 63, 0, 0}, {0.8, 42, 42, 42},
                {1.0, 63, 0, 0}, {1.3, 42, 42, 42}},
               100, 4, {0.0, 0.5, 1.0}, 1.5);
}
