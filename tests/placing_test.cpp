// The placing game played through scripted clicks: right and wrong grids at
// every level, placing and removing, the clear key, the hit rules, leaving.
#include <array>
#include <filesystem>
#include <string>

#include "activities/activities.h"
#include "activities/placing.h"
#include "test_support.h"
#include "toolkit/pointer.h"
#include "toolkit/widgets.h"

namespace {

// The stand-in pictures: a square of the kind's colour with a grey margin.
constexpr int kKindColour[3] = {4, 2, 9};

// Points that hit each kind's sample and each key in the middle.
int SampleX(int kind) { return 55 + 100 * (kind - 1); }
constexpr int kSampleY = 385;
constexpr int kClearX = 400, kCheckX = 490, kLeaveX = 580, kKeysY = 412;

int CellX(int column) { return 15 + 50 * (column - 1); }
int CellY(int row) { return 15 + 50 * (row - 1); }

void ClickCell(int column, int row) { headless::QueueClick(CellX(column) + 25, CellY(row) + 25); }
void ClickSample(int kind) { headless::QueueClick(SampleX(kind), kSampleY); }
void ClickCheck() { headless::QueueClick(kCheckX, kKeysY); }


// The kind whose selection box is drawn, 0 when none or more than one is.
int HighlightedKind() {
  int found = 0;
  for (int k = 1; k <= 3; ++k) {
    if (headless::Pixel(20 + 100 * (k - 1), 340) != 13) continue;
    if (found != 0) return 0;
    found = k;
  }
  return found;
}

int CellsHolding(int kind) {
  int n = 0;
  for (const auto& column : state.itemGrid)
    for (int cell : column) n += cell == kind;
  return n;
}

// Whether the digit cell at (x, y) shows what DrawDigit draws for digit
// (a negative digit: nothing but colour 0). The reference is drawn into the
// play area, so look at the screen before calling this.
bool ShowsDigit(int x, int y, int digit) {
  constexpr int kW = 15, kH = 25;
  std::array<int, kW * kH> shown{};
  for (int dy = 0; dy < kH; ++dy)
    for (int dx = 0; dx < kW; ++dx) shown[dy * kW + dx] = headless::Pixel(x + dx, y + dy);
  constexpr int kRefX = 300, kRefY = 100;
  FillBox(kRefX, kRefY, kRefX + kW - 1, kRefY + kH - 1, 0);
  if (digit >= 0) DrawDigit(kRefX, kRefY, 4, 6, 1, digit, 0);
  for (int dy = 0; dy < kH; ++dy)
    for (int dx = 0; dx < kW; ++dx)
      if (shown[dy * kW + dx] != headless::Pixel(kRefX + dx, kRefY + dy)) return false;
  return true;
}

// The largest number a kind may ask for at each level (from 1); the smallest is 2.
constexpr int kLargestTarget[] = {0, 6, 8, 16};

// The number beside kind k: a 1 in the tens cell above 9, then the last digit.
bool ShowsNumber(int kind, int count) {
  int x = 30 + 100 * (kind - 1);
  return ShowsDigit(x, 400, count > 9 ? 1 : -1) && ShowsDigit(x + 20, 400, count % 10);
}

}  // namespace

class Placing : public ::testing::Test {
 protected:
  // A fresh machine at the given level, with stand-in pictures in the
  // small picture buffers.
  void Start(int level) {
    FreshScreen();
    for (int k = 0; k < 3; ++k) {
      FillBox(0, 0, 49, 49, 0);
      FillBox(5, 5, 44, 44, kKindColour[k]);
      SaveRect(0, 0, 49, 49, state.smallPicture[k]);
    }
    ClearScreen();
    state.difficultyLevel = level;
  }
  bool Play() { return RunScript(RunPlacingGame); }
  // The numbers of the first exercise at this level; the machine is fresh
  // again afterwards, so the same exercise comes next.
  std::array<int, 3> FirstTargets(int level) {
    Start(level);
    Play();
    std::array<int, 3> targets = state.targetCounts;
    Start(level);
    return targets;
  }
  // Clicks the right grid for targets, kind after kind from cell (1, 1) on.
  void QueueRightGrid(const std::array<int, 3>& targets, int level) {
    int n = 0;
    for (int k = 1; k <= level; ++k) {
      ClickSample(k);
      for (int i = 0; i < targets[k - 1]; ++i, ++n) ClickCell(n % 12 + 1, n / 12 + 1);
    }
  }
};

TEST_F(Placing, LowerPanelIsRaisedWithASunkenGroove) {
  FillBox(0, 0, 639, 479, 11);
  DrawLowerPanel();
  // On a ring of the raised edge the top and left are light, the bottom and
  // right dark; the top-right corner goes dark, the bottom-left one light.
  auto ring = [](int x, int y, int x1, int y1, int x2, int y2, int& dark) {
    bool on = (x == x1 || x == x2 || y == y1 || y == y2) && x >= x1 && x <= x2 && y >= y1 && y <= y2;
    dark = x == x2 || (y == y2 && x > x1);
    return on;
  };
  for (int y = 320; y <= 450; ++y) {
    for (int x = 0; x <= 639; ++x) {
      int expected = 11, dark = 0;
      if (x >= 5 && x <= 634 && y >= 330 && y <= 440) expected = 0;
      for (int o = 0; o <= 1; ++o) {
        if (ring(x, y, 5 + o, 330 + o, 634 - o, 440 - o, dark)) expected = dark ? 8 : 15;
        // The groove is lit from the other side: its bottom and right are light.
        if (ring(x, y, 10 + o, 335 + o, 629 - o, 436 - o, dark)) {
          bool light = (y == 436 - o && x > 10 + o) || (x == 629 - o && y > 335 + o);
          expected = light ? 15 : 8;
        }
      }
      ASSERT_EQ(expected, headless::Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(Placing, TargetsOfEachLevelSpanItsRangeOverManyExercises) {
  struct Case {
    int level, largest;
  };
  const Case kCases[] = {{1, kLargestTarget[1]}, {2, kLargestTarget[2]}, {3, kLargestTarget[3]}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    int lowest = 99, highest = 0;
    for (int seed = 1; seed <= 40; ++seed) {
      Start(c.level);
      SeedRandom(seed);
      EXPECT_FALSE(Play());
      for (int k = 1; k <= 3; ++k) {
        int target = state.targetCounts[k - 1];
        if (k > c.level) {
          EXPECT_EQ(0, target);
          continue;
        }
        EXPECT_GE(target, 2);
        EXPECT_LE(target, c.largest);
        lowest = std::min(lowest, target);
        highest = std::max(highest, target);
        EXPECT_TRUE(ShowsNumber(k, target)) << "kind " << k << " target " << target;
      }
    }
    EXPECT_EQ(2, lowest);
    EXPECT_EQ(c.largest, highest);
  }
}

TEST_F(Placing, RightGridAtEachLevelFlashesGreenAndStartsANewExercise) {
  std::filesystem::create_directories("/tmp/molo-shots");
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    std::array<int, 3> targets = FirstTargets(level);
    QueueRightGrid(targets, level);
    std::string name = "/tmp/molo-shots/placing-level" + std::to_string(level);
    headless::QueueScreenshot(name + ".png");
    ClickCheck();
    // Outside the go-on button's hit square: still waiting.
    headless::QueueClick(585, 370);
    headless::QueueScreenshot(name + "-go-on.png");
    headless::QueueClick(560, 370);
    EXPECT_FALSE(Play());

    EXPECT_EQ(4, GreenFlashes());
    EXPECT_EQ(0, RedFlashes());
    // A new exercise on a fresh screen: empty grid, kind 1 selected, its
    // numbers drawn afresh within the level's range.
    EXPECT_EQ(0, CellsHolding(1) + CellsHolding(2) + CellsHolding(3));
    EXPECT_EQ((std::array<int, 3>{0, 0, 0}), state.placedCounts);
    EXPECT_EQ(0, headless::Pixel(CellX(1) + 25, CellY(1) + 25));
    EXPECT_EQ(1, HighlightedKind());
    EXPECT_NE(0, headless::Pixel(365, 396)) << "the keys are back";
    for (int k = 1; k <= 3; ++k) {
      int target = state.targetCounts[k - 1];
      if (k > level) {
        EXPECT_EQ(0, target) << k;
      } else {
        EXPECT_GE(target, 2) << k;
        EXPECT_LE(target, kLargestTarget[level]) << k;
        EXPECT_TRUE(ShowsNumber(k, target)) << k;
      }
    }
  }
}

TEST_F(Placing, AfterARightGridTheKeysGoAndTheGoOnButtonWaits) {
  std::array<int, 3> targets = FirstTargets(2);
  QueueRightGrid(targets, 2);
  ClickCheck();
  EXPECT_FALSE(Play());
  EXPECT_EQ(4, GreenFlashes());
  // Still the solved grid, the keys blanked where the go-on button leaves them.
  EXPECT_EQ(targets[0], CellsHolding(1));
  EXPECT_EQ(targets[1], CellsHolding(2));
  for (int x = 360; x <= 625; ++x) {
    for (int y = 394; y <= 431; ++y) {
      if (x >= 539 && x <= 579 && y >= 347 && y <= 392) continue;  // the go-on button's frame
      ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
    }
  }
  // The go-on button's frame drawn around (560, 370).
  EXPECT_EQ(14, headless::Pixel(539, 347));
  EXPECT_EQ(15, headless::Pixel(540, 348));
}

TEST_F(Placing, WrongGridsFlashRedAndStayAsTheyAre) {
  // Level 1 with one picture too many, then mended: the extra one goes and
  // the grid is right.
  std::array<int, 3> targets = FirstTargets(1);
  QueueRightGrid(targets, 1);
  int extra = targets[0];
  ClickCell(extra % 12 + 1, extra / 12 + 1);
  ClickCheck();
  EXPECT_FALSE(Play());
  EXPECT_EQ(3, RedFlashes());
  EXPECT_EQ(0, GreenFlashes());
  EXPECT_EQ(targets[0] + 1, CellsHolding(1));
  EXPECT_EQ(targets[0] + 1, state.placedCounts[0]);
  EXPECT_EQ(kKindColour[0], headless::Pixel(CellX(extra % 12 + 1) + 25, CellY(extra / 12 + 1) + 25));
  EXPECT_NE(0, headless::Pixel(365, 396)) << "the keys stay";

  Start(1);
  QueueRightGrid(targets, 1);
  ClickCell(extra % 12 + 1, extra / 12 + 1);
  ClickCheck();
  ClickCell(extra % 12 + 1, extra / 12 + 1);
  ClickCheck();
  EXPECT_FALSE(Play());
  EXPECT_EQ(3, RedFlashes());
  EXPECT_EQ(4, GreenFlashes());

  // Level 2 with kind 1 right and kind 2 missing.
  targets = FirstTargets(2);
  targets[1] = 0;
  QueueRightGrid(targets, 2);
  ClickCheck();
  EXPECT_FALSE(Play());
  EXPECT_EQ(3, RedFlashes());
  EXPECT_EQ(targets[0], CellsHolding(1));
  EXPECT_EQ(2, HighlightedKind());
}

TEST_F(Placing, APlacedPictureGoesWhateverKindIsSelected) {
  Start(2);
  ClickCell(1, 1);
  ClickSample(2);
  ClickCell(2, 1);
  ClickCell(1, 1);
  EXPECT_FALSE(Play());
  EXPECT_EQ(0, state.itemGrid[0][0]);
  EXPECT_EQ(2, state.itemGrid[1][0]);
  EXPECT_EQ((std::array<int, 3>{0, 1, 0}), state.placedCounts);
  for (int y = CellY(1); y < CellY(2); ++y)
    for (int x = CellX(1); x < CellX(2); ++x) ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(kKindColour[1], headless::Pixel(CellX(2) + 25, CellY(1) + 25));
  EXPECT_EQ(2, HighlightedKind());
}

TEST_F(Placing, ClearEmptiesTheGridAndKeepsNumbersAndSelection) {
  std::array<int, 3> targets = FirstTargets(3);
  ClickCell(1, 1);
  ClickCell(12, 6);
  ClickSample(2);
  ClickCell(5, 3);
  ClickSample(3);
  headless::QueueClick(kClearX, kKeysY);
  EXPECT_FALSE(Play());
  EXPECT_EQ(0, CellsHolding(1) + CellsHolding(2) + CellsHolding(3));
  EXPECT_EQ((std::array<int, 3>{0, 0, 0}), state.placedCounts);
  EXPECT_EQ(targets, state.targetCounts);
  for (int y = 10; y <= 315; ++y)
    for (int x = 15; x <= 625; ++x) ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(3, HighlightedKind());
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(ShowsNumber(k, targets[k - 1])) << k;
}

TEST_F(Placing, ClicksOnTheGridHitTheirCell) {
  struct Case {
    int x, y;
    int column, row;  // 0: nothing is placed
  };
  constexpr Case kCases[] = {
      // Click ... Cell
      {15, 15, 1, 1},     // first pixel of the grid
      {64, 64, 1, 1},     // last pixel of the first cell
      {65, 65, 2, 2},     // first pixel of the next one
      {0, 100, 1, 2},     // left of the first column
      {14, 100, 1, 2},
      {100, 10, 2, 1},    // the strip above the first row
      {100, 14, 2, 1},
      {614, 314, 12, 6},  // last pixel of the grid
      {615, 100, 0, 0},   // right of the twelfth column
      {639, 100, 0, 0},
      {100, 9, 0, 0},     // above the strip
      {100, 315, 0, 0},   // the strip below the sixth row
      {100, 320, 0, 0},
      {100, 321, 0, 0},   // between the grid and the panel
      {100, 339, 0, 0},
      {320, 470, 0, 0},   // the status bar
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Start(1);
    headless::QueueClick(c.x, c.y);
    EXPECT_FALSE(Play());
    bool hit = c.column != 0;
    EXPECT_EQ(hit ? 1 : 0, CellsHolding(1));
    EXPECT_EQ(hit ? 1 : 0, state.placedCounts[0]);
    if (hit) {
      EXPECT_EQ(1, state.itemGrid[c.column - 1][c.row - 1]);
      EXPECT_EQ(kKindColour[0], headless::Pixel(CellX(c.column) + 25, CellY(c.row) + 25));
    }
  }
}

TEST_F(Placing, ClicksOnThePanelHitSamplesAndKeys) {
  enum Effect { kNothing, kSelect, kClear, kCheck, kLeave };
  struct Case {
    int x, y;
    int before;  // the kind selected first
    Effect effect;
    int kind;
  };
  constexpr Case kCases[] = {
      // Click .. Before Effect  Kind
      {21, 340, 2, kSelect, 1},   // kind 1's sample, just inside its box
      {89, 430, 2, kSelect, 1},
      {20, 385, 2, kNothing, 0},  // on its box
      {90, 385, 1, kNothing, 0},
      {121, 340, 1, kSelect, 2},  // kind 2's sample
      {189, 430, 1, kSelect, 2},
      {120, 385, 1, kNothing, 0},
      {221, 340, 1, kSelect, 3},  // kind 3's sample
      {289, 430, 1, kSelect, 3},
      {290, 385, 1, kNothing, 0},
      {360, 385, 1, kNothing, 0},
      {150, 339, 1, kNothing, 0},  // above and below the panel's rows
      {150, 431, 1, kNothing, 0},
      {364, 396, 1, kClear, 0},    // clear key, first and last pixel
      {443, 429, 1, kClear, 0},
      {364, 395, 1, kNothing, 0},  // the keys' top and bottom edges
      {400, 430, 1, kNothing, 0},
      {361, 380, 1, kNothing, 0},  // above the keys
      {363, 410, 1, kNothing, 0},
      {444, 410, 1, kNothing, 0},
      {453, 396, 1, kCheck, 0},    // check key
      {532, 429, 1, kCheck, 0},
      {533, 410, 1, kNothing, 0},
      {542, 396, 1, kLeave, 0},    // leave key
      {621, 429, 1, kLeave, 0},
      {622, 410, 1, kNothing, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Start(3);
    ClickCell(6, 3);
    ClickSample(c.before);
    headless::QueueClick(c.x, c.y);
    EXPECT_EQ(c.effect == kLeave, Play());
    if (c.effect == kLeave) continue;
    EXPECT_EQ(c.effect == kClear ? 0 : 1, state.itemGrid[5][2]);
    EXPECT_EQ(c.effect == kCheck ? 3 : 0, RedFlashes());
    EXPECT_EQ(c.effect == kSelect ? c.kind : c.before, HighlightedKind());
  }
}

TEST_F(Placing, SamplesAboveTheLevelDoNothing) {
  struct Case {
    int level, kind;
  };
  constexpr Case kCases[] = {{1, 2}, {1, 3}, {2, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
    Start(c.level);
    ClickSample(c.kind);
    ClickCell(1, 1);
    EXPECT_FALSE(Play());
    EXPECT_EQ(1, HighlightedKind());
    EXPECT_EQ(1, state.itemGrid[0][0]);
    // Nothing stands where the sample would.
    EXPECT_EQ(0, headless::Pixel(SampleX(c.kind), 370));
    EXPECT_TRUE(ShowsDigit(30 + 100 * (c.kind - 1), 400, -1));
  }
}

TEST_F(Placing, TheRightButtonLeavesOnceReleasedAndTheLeaveKeyLeaves) {
  Start(1);
  headless::QueuePress(300, 150, platform::kButtonRight);
  EXPECT_FALSE(Play()) << "still held";

  Start(1);
  headless::QueueClick(300, 150, platform::kButtonRight);
  EXPECT_TRUE(Play());
  EXPECT_FALSE(platform::MouseIsShown());
  EXPECT_EQ(0, CellsHolding(1));

  Start(1);
  headless::QueueClick(kLeaveX, kKeysY);
  EXPECT_TRUE(Play());
  EXPECT_FALSE(platform::MouseIsShown());
}

namespace {
int helpRuns = 0;
void CountHelp() { ++helpRuns; }
}  // namespace

// Esc, Enter and the keys that move the focus work the targets (see the
// keyboard tests); other keys do nothing.
TEST_F(Placing, OtherKeysDoNothingButF1StillOpensHelp) {
  Start(1);
  helpRuns = 0;
  RegisterHelpKeyHook(CountHelp);
  ArmHelpKeyHook(true);
  for (const std::string& key : {kKeyBackspace, std::string("q"), std::string("5")}) headless::QueueKey(key);
  headless::QueueKey(kKeyF1);
  ClickCell(3, 2);
  EXPECT_FALSE(Play());
  EXPECT_EQ(1, helpRuns);
  EXPECT_EQ(1, state.itemGrid[2][1]);
  EXPECT_TRUE(platform::MouseIsShown());
}

TEST_F(Placing, TargetsStayWithinTheSettingsNumbers) {
  struct Case {
    NumberRange numbers;
    int level, low, high;
  };
  const Case kCases[] = {
      // Setting  Level  Targets
      {{1, 5}, 1, 2, 5},
      {{1, 5}, 3, 2, 5},
      {{1, 1}, 2, 1, 1},      // apart from the level's 2..8: the setting's
      {{10, 16}, 1, 10, 16},
      {{6, 12}, 2, 6, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    settings.placingNumbers = c.numbers;
    int lowest = 99, highest = 0;
    for (int seed = 1; seed <= 60; ++seed) {
      Start(c.level);
      SeedRandom(seed);
      EXPECT_FALSE(Play());
      for (int k = 1; k <= c.level; ++k) {
        lowest = std::min(lowest, state.targetCounts[k - 1]);
        highest = std::max(highest, state.targetCounts[k - 1]);
        EXPECT_TRUE(ShowsNumber(k, state.targetCounts[k - 1]));
      }
    }
    EXPECT_EQ(c.low, lowest);
    EXPECT_EQ(c.high, highest);
  }
  settings = Settings{};
}

// Quick taps on cells, a tenth of a second apart, each place their
// picture: placing has no animation for a tap to get lost in.
TEST_F(Placing, QuickTapsEachPlaceAPicture) {
  Start(1);
  for (int column = 1; column <= 5; ++column)
    headless::QueueTapAt(12 * 3600.0 + 0.1 * column, CellX(column) + 25, CellY(2) + 25);
  Play();
  EXPECT_EQ(5, state.placedCounts[0]);
  for (int column = 1; column <= 5; ++column) EXPECT_EQ(1, state.itemGrid[column - 1][1]) << column;
}
