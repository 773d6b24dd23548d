// The counting game played through scripted input: exercises read back from
// the screen, answered right and wrong on the keys and on the pad.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "activities/counting.h"
#include "platform/input.h"
#include "test_support.h"
#include "toolkit/font.h"
#include "toolkit/pointer.h"

namespace {

// The small pictures as plain squares, one colour each, unlike every disk fill.
constexpr int kPictureColours[4] = {1, 2, 3, 5};
constexpr int kDiskColours[5] = {4, 9, 10, 11, 12};

void MakePictures() {
  for (int i = 0; i < 4; ++i) {
    FillBox(0, 0, 49, 49, kPictureColours[i]);
    DrawBox(0, 0, 49, 49, 13);
    SaveRect(0, 0, 49, 49, state.smallPicture[i]);
  }
  ClearScreen();
}

int CentreX(int column) { return 45 + 50 * column; }
int CentreY(int row) { return 45 + 50 * row; }

int CountAtCentres(int colour) {
  int n = 0;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) n += headless::Pixel(CentreX(c), CentreY(r)) == colour;
  return n;
}

int TargetColour() { return state.currentMenuChoice == 2 ? kDiskColours[0] : kPictureColours[0]; }

// The colours at the cell centres, column by column.
std::vector<int> GridOnScreen() {
  std::vector<int> colours;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r) colours.push_back(headless::Pixel(CentreX(c), CentreY(r)));
  return colours;
}

// A cell is taken in the item grid exactly where an item shows on the screen.
bool GridMatchesScreen() {
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r)
      if ((state.itemGrid[c][r] != 0) != (headless::Pixel(CentreX(c), CentreY(r)) != 0)) return false;
  return true;
}

// The six cells of the answer field read back as text in colour 4 on 0; '?'
// for a cell that is no such character.
std::string FieldText() {
  std::string text;
  for (int cell = 0; cell < 6; ++cell) {
    char found = '?';
    for (char c : std::string(" 0123456789")) {
      bool same = true;
      for (int gy = 0; gy < 16 && same; ++gy)
        for (int gx = 0; gx < 8 && same; ++gx) {
          bool ink = GlyphOf(c)[gy] & (0x80 >> gx);
          same = headless::Pixel(280 + 8 * cell + gx, 400 + gy) == (ink ? 4 : 0);
        }
      if (same) found = c;
    }
    text += found;
  }
  return text;
}


// The digit and action keys are gone; only the go-on button stands there.
bool KeysBlanked() {
  auto blank = [](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        bool goOn = x >= 539 && x <= 579 && y >= 357 && y <= 402;
        if (!goOn && headless::Pixel(x, y) != 0) return false;
      }
    return true;
  };
  return blank(265, 346, 617, 381) && blank(350, 382, 615, 428);
}

// The go-on button's light green ring at (560, 380).
bool GoOnButtonShown() { return headless::Pixel(548, 380) == 10; }

// Clicks on the keys of the pad.
void QueueClickOnDigit(int digit) { headless::QueueClick(266 + 35 * digit + 15, 362); }
void QueuePadDigits(const std::string& digits) {
  for (char c : digits) QueueClickOnDigit(c - '0');
}
void QueueClickOnClear() { headless::QueueClick(395, 405); }
void QueueClickOnCheck() { headless::QueueClick(484, 405); }
void QueueClickOnLeave() { headless::QueueClick(573, 405); }

// Checks run in the middle of a play: each F1 press runs the next one
// through the help hook, which takes the key so the game never sees it.
std::vector<std::function<void()>> probes;
std::size_t nextProbe = 0;
void RunNextProbe() {
  if (nextProbe < probes.size()) probes[nextProbe++]();
}
void QueueProbe() { headless::QueueKey(kKeyF1); }

}  // namespace

class Counting : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshScreen();
    MakePictures();
    probes.clear();
    nextProbe = 0;
    RegisterHelpKeyHook(RunNextProbe);
    ArmHelpKeyHook(true);
  }
  void TearDown() override {
    ArmHelpKeyHook(false);
    RegisterHelpKeyHook(nullptr);
  }
};

struct PlayCase {
  int level, menuChoice;
  const char* shot;
  int fewestOthers, mostOthers;
};
// Level, menu choice, picture for a person, other items on the grid
const PlayCase kPlayCases[] = {
    {1, 1, "counting-level1-pictures", 0, 0},
    {1, 2, "counting-level1-disks", 0, 0},
    {2, 1, "counting-level2-pictures", 1, 9},
    {2, 2, "counting-level2-disks", 1, 9},
    {3, 1, "counting-level3-pictures", 4, 57},
    {3, 2, "counting-level3-disks", 4, 57},
};
constexpr int kSmallest[] = {1, 4, 5};
constexpr int kLargest[] = {6, 9, 15};

TEST_F(Counting, EveryLevelPlaysRightAndWrongOnTheKeysAndOnThePad) {
  for (const PlayCase& c : kPlayCases) {
    SCOPED_TRACE(c.shot);
    SetUp();
    state.difficultyLevel = c.level;
    state.currentMenuChoice = c.menuChoice;
    int targets = 0;
    std::vector<int> items;
    std::size_t mark = 0;
    std::string typed;
    // Each probe checks what the last answer did and queues the next one.
    auto countExercise = [&] {
      targets = CountAtCentres(TargetColour());
      int others = 72 - CountAtCentres(0) - targets;
      EXPECT_GE(targets, kSmallest[c.level - 1]);
      EXPECT_LE(targets, kLargest[c.level - 1]);
      EXPECT_GE(others, c.fewestOthers);
      EXPECT_LE(others, c.mostOthers);
      EXPECT_TRUE(GridMatchesScreen());
      EXPECT_EQ(state.largestCount, kLargest[c.level - 1]);
      EXPECT_EQ("      ", FieldText());
      items = GridOnScreen();
      mark = headless::PaletteChanges().size();
    };
    auto expectWrong = [&] {
      EXPECT_EQ(3, RedFlashes(mark));
      EXPECT_EQ(0, GreenFlashes(mark));
      EXPECT_EQ("0     ", FieldText());
      EXPECT_EQ(items, GridOnScreen()) << "the same items stay to count again";
      mark = headless::PaletteChanges().size();
    };
    auto expectRight = [&] {
      EXPECT_EQ(4, GreenFlashes(mark));
      EXPECT_EQ(0, RedFlashes(mark));
      EXPECT_EQ(typed + std::string(6 - typed.size(), ' '), FieldText());
      EXPECT_TRUE(KeysBlanked());
      EXPECT_TRUE(GoOnButtonShown());
    };
    probes = {
        [&] {
          SaveShot(c.shot);
          countExercise();
          headless::QueueText(std::to_string(targets + 1));
          headless::QueueKey(kKeyEnter);
          QueueProbe();
        },
        [&] {
          expectWrong();
          // Appended: g++ 12 at -O2 warns falsely (-Wrestrict) about "0" + std::to_string(...).
          typed = "0";
          typed += std::to_string(targets);
          headless::QueueText(typed);
          headless::QueueKey(kKeyEnter);
          QueueProbe();
        },
        [&] {
          SaveShot(std::string(c.shot) + "-right");
          expectRight();
          headless::QueueClick(560, 380);
          QueueProbe();
        },
        [&] {
          countExercise();
          QueuePadDigits(std::to_string(targets - 1));
          QueueClickOnCheck();
          QueueProbe();
        },
        [&] {
          expectWrong();
          typed = std::to_string(targets);
          QueuePadDigits(typed);
          QueueClickOnCheck();
          QueueProbe();
        },
        [&] {
          expectRight();
          // Any key goes on; Esc in the new exercise leaves.
          headless::QueueKey("x");
          headless::QueueKey(kKeyEsc);
        },
    };
    QueueProbe();
    EXPECT_TRUE(RunScript(RunCountingGame));
    EXPECT_EQ(probes.size(), nextProbe);
  }
}

TEST_F(Counting, AnswerFieldTakesLeadingZerosRefusesAFourthDigitAndClearsWhole) {
  state.difficultyLevel = 1;
  state.currentMenuChoice = 1;
  int targets = 0;
  std::size_t mark = 0;
  auto count = [&] {
    targets = CountAtCentres(TargetColour());
    mark = headless::PaletteChanges().size();
  };
  auto digit = [&] { return std::to_string(targets); };
  probes = {
      [&] {
        count();
        // A fourth digit, a zero, would make the answer ten times too large.
        headless::QueueText("00" + digit() + "0");
        QueueProbe();
      },
      [&] {
        EXPECT_EQ("00" + digit() + "   ", FieldText());
        headless::QueueKey(kKeyEnter);
        QueueProbe();
      },
      [&] {
        EXPECT_EQ(4, GreenFlashes(mark));
        headless::QueueKey(kKeyEnter);  // goes on
        QueueProbe();
      },
      [&] {
        count();
        headless::QueueKey(kKeyEnter);
        QueueProbe();
      },
      [&] {
        EXPECT_EQ(3, RedFlashes(mark)) << "nothing typed is wrong";
        EXPECT_EQ("0     ", FieldText());
        mark = headless::PaletteChanges().size();
        headless::QueueText("0" + digit());
        headless::QueueKey(kKeyEnter);
        QueueProbe();
      },
      [&] {
        EXPECT_EQ(4, GreenFlashes(mark));
        headless::QueueClick(560, 380);
        QueueProbe();
      },
      [&] {
        count();
        headless::QueueText("12");
        // Clicks on the answer field, between keys, on the panel and the grid.
        for (auto [x, y] : {std::pair{300, 405}, {298, 360}, {266 + 15, 383}, {120, 380}, {45, 45}})
          headless::QueueClick(x, y);
        QueueProbe();
      },
      [&] {
        EXPECT_EQ("12    ", FieldText());
        headless::QueueKey(kKeyBackspace);
        QueueProbe();
      },
      [&] {
        EXPECT_EQ("0     ", FieldText());
        QueuePadDigits("34");
        QueueClickOnClear();
        QueueProbe();
      },
      [&] {
        EXPECT_EQ("0     ", FieldText());
        EXPECT_EQ(0, RedFlashes(mark) + GreenFlashes(mark));
        headless::QueueText(digit());
        QueueClickOnCheck();
        QueueProbe();
      },
      [&] {
        EXPECT_EQ(4, GreenFlashes(mark));
        headless::QueueKey(kKeyEsc);  // goes on
        headless::QueueKey(kKeyEsc);  // leaves
      },
  };
  QueueProbe();
  EXPECT_TRUE(RunScript(RunCountingGame));
  EXPECT_EQ(probes.size(), nextProbe);
}

struct LeaveCase {
  const char* name;
  std::function<void()> queueLeave;
};

TEST_F(Counting, EscTheLeaveKeyAndTheRightButtonLeaveInTheMiddleOfAnAnswer) {
  const LeaveCase cases[] = {
      {"Esc", [] { headless::QueueKey(kKeyEsc); }},
      {"leave key", [] { QueueClickOnLeave(); }},
      // Never let go: the game must not wait for the release.
      {"right button held", [] { headless::QueuePress(300, 100, platform::kButtonRight); }},
      {"both buttons held", [] { headless::QueuePress(480, 405, 3); }},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    headless::QueueText("5");
    c.queueLeave();
    EXPECT_TRUE(RunScript(RunCountingGame));
    EXPECT_FALSE(platform::MouseIsShown());
  }
}

TEST_F(Counting, KeysPressedBeforeTheExerciseIsDrawnAreThrownAway) {
  platform::input::PostKey("3");
  platform::input::PostKey(kKeyEsc);
  probes = {[] {
    EXPECT_EQ("      ", FieldText());
    headless::QueueKey(kKeyEsc);
  }};
  QueueProbe();
  EXPECT_TRUE(RunScript(RunCountingGame));
  EXPECT_EQ(1u, nextProbe) << "the early Esc left before the exercise";
}

TEST_F(Counting, MenuChoiceChangedByTheHelpPageShowsFromTheNextItem) {
  // Help pressed while the exercise is drawn runs at each clock read, one
  // before each kind is placed; the second time it lowers disks to pictures.
  state.difficultyLevel = 3;
  state.currentMenuChoice = 2;
  probes = {
      [] { platform::input::PostKey(kKeyF1); },
      [] { state.currentMenuChoice = 1; },
      [] {
        EXPECT_GT(CountAtCentres(kDiskColours[1]), 0) << "kind 1 drawn as disks";
        for (int i = 2; i < 5; ++i) EXPECT_EQ(0, CountAtCentres(kDiskColours[i]));
        EXPECT_EQ(0, CountAtCentres(kDiskColours[0]));
        EXPECT_GT(CountAtCentres(kPictureColours[2]), 0) << "kind 2 drawn as pictures";
        EXPECT_GT(CountAtCentres(kPictureColours[3]), 0) << "kinds 3 and 4 drawn as pictures";
        EXPECT_GE(CountAtCentres(kPictureColours[0]), 5) << "targets drawn as pictures";
        EXPECT_EQ(kPictureColours[0], headless::Pixel(160, 380)) << "the sample";
        headless::QueueKey(kKeyEsc);
      },
  };
  platform::input::PostKey(kKeyF1);
  QueueProbe();
  EXPECT_TRUE(RunScript(RunCountingGame));
  EXPECT_EQ(probes.size(), nextProbe);
}

TEST_F(Counting, LevelThreeAlwaysFitsOnTheGrid) {
  // Clock starts around one whose exercise draws 4 x 15 other items and 15
  // targets, 75 for 72 cells; its neighbours draw nearly as many.
  int fullGrids = 0;
  for (int k = 26340; k < 26390; ++k) {
    SCOPED_TRACE(k);
    FreshScreen(12 * 3600.0 + k * 0.001);
    state.difficultyLevel = 3;
    state.currentMenuChoice = 2;
    headless::QueueKey(kKeyEsc);
    bool left = false;
    ASSERT_NO_THROW(left = RunScript(RunCountingGame)) << "the grid ran out of free cells";
    ASSERT_TRUE(left);
    int targets = CountAtCentres(kDiskColours[0]);
    EXPECT_GE(targets, 5);
    EXPECT_LE(targets, 15);
    for (int kind = 1; kind < 5; ++kind) {
      EXPECT_GE(CountAtCentres(kDiskColours[kind]), 1);
      EXPECT_LE(CountAtCentres(kDiskColours[kind]), 15);
    }
    EXPECT_TRUE(GridMatchesScreen());
    fullGrids += CountAtCentres(0) == 0;
  }
  EXPECT_GT(fullGrids, 0) << "no start here asks for more than fits any more";
}

struct PadPoint {
  int padX, padY, px, py, code;
  const char* name;
};
// Pad origin   Pointer     Code  Where
const PadPoint kPadPoints[] = {
    {266, 347, 266, 347, 10, "digit 0, top-left corner"},
    {266, 347, 296, 378, 10, "digit 0, bottom-right corner"},
    {266, 347, 297, 360, 0, "gap after digit 0"},
    {266, 347, 300, 360, 0, "gap before digit 1"},
    {266, 347, 301, 347, 1, "digit 1, left edge"},
    {266, 347, 581, 378, 9, "digit 9, bottom-left corner"},
    {266, 347, 611, 360, 9, "digit 9, right edge"},
    {266, 347, 612, 360, 0, "right of digit 9"},
    {266, 347, 280, 346, 0, "above the digit keys"},
    {266, 347, 280, 379, 0, "below the digit keys"},
    {266, 347, 280, 386, 0, "above the wide keys"},
    {266, 347, 300, 405, 0, "the answer field"},
    {266, 347, 354, 405, 0, "gap before the clear key"},
    {266, 347, 355, 387, 14, "clear key, top-left corner"},
    {266, 347, 435, 422, 14, "clear key, bottom-right corner"},
    {266, 347, 436, 405, 0, "gap after the clear key"},
    {266, 347, 444, 405, 13, "check key, left edge"},
    {266, 347, 524, 405, 13, "check key, right edge"},
    {266, 347, 525, 405, 0, "gap after the check key"},
    {266, 347, 533, 387, 27, "leave key, top-left corner"},
    {266, 347, 613, 422, 27, "leave key, bottom-right corner"},
    {266, 347, 614, 405, 0, "right of the leave key"},
    {266, 347, 500, 423, 0, "below the wide keys"},
    {266, 347, 45, 45, 0, "the grid"},
    {10, 20, 10, 20, 10, "other origin, digit 0"},
    {10, 20, 200, 80, 13, "other origin, check key"},
};

TEST(CountingPad, NumberPadKeyAtFindsTheKeyUnderThePointer) {
  for (const PadPoint& p : kPadPoints) {
    int code = -1;
    NumberPadKeyAt(p.padX, p.padY, p.px, p.py, code);
    EXPECT_EQ(p.code, code) << p.name;
  }
}

TEST(CountingQuestionMark, FillsTheHookTheStemAndTheDotOnly) {
  FreshScreen();
  DrawQuestionMark(90, 368);
  SaveShot("counting-question-mark");
  int yellow = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (headless::Pixel(x, y) == 14) {
        ++yellow;
        EXPECT_TRUE(x >= 65 && x <= 115 && y >= 343 && y <= 428) << x << "," << y;
      }
  EXPECT_GT(yellow, 300);
  for (auto [x, y] : {std::pair{90 - 21, 368 - 6}, {90, 368 - 21}, {90 + 4, 368 + 35}, {90 + 4, 368 + 52}})
    EXPECT_EQ(14, headless::Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(0, headless::Pixel(90, 368)) << "the hook is open inside";
}

TEST_F(Counting, TargetsStayWithinTheSettingsNumbersAtEveryLevel) {
  struct Case {
    NumberRange numbers;
    int level, low, high;
  };
  const Case kCases[] = {
      // Setting  Level  Targets
      {{1, 5}, 1, 1, 5},
      {{1, 5}, 2, 4, 5},
      {{1, 5}, 3, 5, 5},
      {{1, 3}, 3, 1, 3},      // apart from level 3's 5..15: the setting's
      {{10, 15}, 1, 10, 15},  // and apart from level 1's 1..6
      {{7, 12}, 2, 7, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    settings.countingNumbers = c.numbers;
    int lowest = 99, highest = 0;
    for (int k = 0; k < 60; ++k) {
      FreshScreen(12 * 3600.0 + k * 0.37);
      state.difficultyLevel = c.level;
      state.currentMenuChoice = 2;
      headless::QueueKey(kKeyEsc);
      ASSERT_TRUE(RunScript(RunCountingGame));
      const int targets = CountAtCentres(kDiskColours[0]);
      lowest = std::min(lowest, targets);
      highest = std::max(highest, targets);
    }
    EXPECT_EQ(c.low, lowest);
    EXPECT_EQ(c.high, highest);
  }
  settings = Settings{};
}
