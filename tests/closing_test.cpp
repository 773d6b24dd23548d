// The closing animation: the writing over the menu, the fade of its colour
// until a key (and only a key pressed after the writing), the two sweeps and
// the black screen at the end.
#include <cmath>
#include <vector>

#include "language/languages.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/font.h"
#include "toolkit/pointer.h"
#include "toolkit/utf8.h"

namespace {

// The palette changes of colour 4, in order.
std::vector<headless::PaletteChange> FadeSteps() {
  std::vector<headless::PaletteChange> steps;
  for (const headless::PaletteChange& change : headless::PaletteChanges())
    if (change.colour == 4) steps.push_back(change);
  return steps;
}

// Whether the circle outline of radius r around (cx, cy) has a pixel of colour 4.
bool CircleDrawn(int cx, int cy, int r) {
  return headless::Pixel(cx + r, cy) == 4 || headless::Pixel(cx - r, cy) == 4 ||
         headless::Pixel(cx, cy + r) == 4 || headless::Pixel(cx, cy - r) == 4;
}

}  // namespace

class Closing : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshScreen();
    ResetPointer();
    SetPointerVisible(1);
    DrawTitleBanner();
  }
};

TEST_F(Closing, WritesEndOverTheScreenAndFadesItUntilAKey) {
  std::vector<int> before = ScreenPixels();
  // A key waiting from before is not taken as the stop.
  platform::input::PostKey("k");
  EXPECT_FALSE(RunScript(PlayClosingAnimation));
  SaveShot("closing-writing");

  // Only the writing and its label were drawn, all in colour 4, over the
  // screen as it was.
  std::vector<int> after = ScreenPixels();
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) {
      ASSERT_EQ(4, after[i]) << i % 640 << "," << i / 640;
    }
  // The first and last circles of some strokes, at their rounded centres.
  EXPECT_TRUE(CircleDrawn(168, 172, 5));   // E, upper bowl, first
  EXPECT_TRUE(CircleDrawn(201, 370, 7));   // underline, first (369.83 rounds to 370)
  EXPECT_TRUE(CircleDrawn(550, 312, 7));   // underline, last
  EXPECT_TRUE(CircleDrawn(266, 330, 4));   // N, left stem, last
  EXPECT_TRUE(CircleDrawn(340, 320, 4));   // N, diagonal, last
  // "Any key to stop" at row 23, column 60.
  for (int column = 60; column <= 74; ++column) {
    if (column == 63 || column == 67 || column == 70) continue;  // the blanks
    bool inked = false;
    for (int y = 352; y < 368; ++y)
      for (int x = 8 * (column - 1); x < 8 * column; ++x) inked |= headless::Pixel(x, y) == 4;
    EXPECT_TRUE(inked) << column;
  }

  // The fade: from red 39 one step at a time down to blue, up to red, and so on.
  std::vector<headless::PaletteChange> steps = FadeSteps();
  ASSERT_GT(steps.size(), 200u);
  EXPECT_EQ(39, steps[0].red);
  bool reachedBlue = false, reachedRed = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_EQ(0, steps[i].green) << i;
    ASSERT_EQ(63 - steps[i].red, steps[i].blue) << i;
    if (i > 0) {
      ASSERT_EQ(1, std::abs(steps[i].red - steps[i - 1].red)) << i;
    }
    reachedBlue |= steps[i].red == 0;
    reachedRed |= steps[i].red == 63;
  }
  EXPECT_TRUE(reachedBlue);
  EXPECT_TRUE(reachedRed);
  EXPECT_TRUE(platform::MouseIsShown());
}

// In another language the picture writes the language's own word: each
// pixel of its letters a square of circles in colour 4, the word centred at
// x 300 on the baseline y 300, over the same underline.
TEST_F(Closing, InAnotherLanguageTheWordIsTheLanguagesOwnDrawnLarge) {
  struct Case {
    const char* code;
    const char* word;
    int scale;  // pixels per pixel of a letter: 480 wide at most, 12 at most
  };
  const Case kCases[] = {{"de", "Ende", 12}, {"ka", "დასასრული", 6}};
  for (const Case& c : kCases) {
    FreshScreen();
    ResetPointer();
    DrawTitleBanner();
    SetLanguage(LanguageOfName(c.code));
    std::vector<int> before = ScreenPixels();
    EXPECT_FALSE(RunScript(PlayClosingAnimation));
    SaveShot(std::string("closing-") + c.code);
    SetLanguage(0);
    const int cells = CharacterCount(c.word);
    const int left = 300 - 4 * c.scale * cells, top = 300 - 12 * c.scale;
    std::size_t at = 0;
    for (int cell = 0; cell < cells; ++cell) {
      const unsigned char* glyph = GlyphOf(NextCharacter(c.word, at));
      ASSERT_NE(glyph, nullptr);
      for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 8; ++column) {
          const int x = left + c.scale * (8 * cell + column) + c.scale / 2, y = top + c.scale * row + c.scale / 2;
          const bool ink = glyph[row] & (0x80 >> column);
          bool inked = false;
          for (int dy = -c.scale / 2; dy < c.scale / 2; ++dy)
            for (int dx = -c.scale / 2; dx < c.scale / 2; ++dx) inked |= headless::Pixel(x + dx, y + dy) == 4;
          if (ink) {
            EXPECT_TRUE(inked) << c.code << " letter " << cell << " row " << row << " column " << column;
          } else if (row <= 11) {
            // (Below the baseline the underline may pass.)
            EXPECT_EQ(headless::Pixel(x, y), before[y * 640 + x]) << c.code << " letter " << cell << " row " << row
                                                                 << " column " << column;
          }
        }
    }
    EXPECT_TRUE(CircleDrawn(201, 370, 7)) << c.code;  // the underline
    EXPECT_TRUE(CircleDrawn(550, 312, 7)) << c.code;
  }
}

TEST_F(Closing, AKeyOrATapStopsTheFadeAtOnceThenTheSweepsBlackenTheScreen) {
  struct Case {
    double keyAfter;  // seconds into the fade
    bool rising;      // where the fade stands then
    std::string key;  // empty: a click with these buttons instead
    int buttons;
  };
  const Case kCases[] = {
      {0.01, false, "x", 0},
      {0.06, true, kKeyF1, 0},  // F1 is a key like any other here
      {0.01, false, "", platform::kButtonLeft},  // a tap anywhere
      {0.06, true, "", platform::kButtonRight},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    ResetPointer();
    SetPointerVisible(1);
    DrawTitleBanner();
    headless::QueueWait(c.keyAfter);
    if (c.key.empty()) {
      headless::QueueClick(320, 240, c.buttons);
    } else {
      headless::QueueKey(c.key);
    }
    ASSERT_TRUE(RunScript(PlayClosingAnimation)) << c.keyAfter;

    std::vector<headless::PaletteChange> steps = FadeSteps();
    ASSERT_GE(steps.size(), 2u);
    int lowest = 63;
    for (const auto& step : steps) lowest = std::min(lowest, step.red);
    if (c.rising) {
      EXPECT_EQ(0, lowest);
      EXPECT_GT(steps.back().red, 0);
      EXPECT_LT(steps.back().red, 63);
      EXPECT_GT(steps.back().red, steps[steps.size() - 2].red);
    } else {
      // Stopped on its way down, before it reached blue.
      EXPECT_GT(lowest, 0);
      EXPECT_LT(steps.back().red, steps[steps.size() - 2].red);
    }
    // The fan and the black sweep take about a second each, half a second
    // apart; at the end every pixel is black.
    EXPECT_NEAR(2.5, headless::Now() - steps.back().at, 0.1) << c.keyAfter;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(13, headless::Pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(platform::MouseIsShown());
  }
}

// The right press that left the menu may still be held when the writing
// shows: it stops nothing, nor does its release; the next tap does. A tap
// made while the writing appeared is not the stop either.
TEST_F(Closing, OnlyATapMadeDuringTheFadeStopsIt) {
  for (bool held : {true, false}) {
    FreshScreen();
    ResetPointer();
    DrawTitleBanner();
    const double start = headless::Now();
    if (held) {
      // Down when the fade first looks, let go 30 ms later.
      headless::QueueTapAt(start - 0.02, 600, 400, platform::kButtonRight);
    } else {
      platform::input::PostButton(platform::kButtonLeft, true, 600, 400);
      platform::input::PostButton(platform::kButtonLeft, false, 600, 400);
    }
    headless::QueueWait(1.0);
    headless::QueueClick(320, 240);
    ASSERT_TRUE(RunScript(PlayClosingAnimation)) << held;
    // The fade ran a second, then the sweeps 2.5 seconds.
    std::vector<headless::PaletteChange> steps = FadeSteps();
    ASSERT_FALSE(steps.empty());
    EXPECT_GT(steps.back().at - start, 1.0) << held;
    EXPECT_NEAR(2.5, headless::Now() - steps.back().at, 0.1) << held;
  }
}
