// The ball drop played through scripted clicks: whole sets at every level with
// each ball steered to the cup its digit names, the move bounds, wrong drops,
// the falls, and leaving. Each play starts afresh and runs until the script is
// used up; since the virtual clock makes every run the same, a play is run
// again with more clicks once the next ball's digit has been read off the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "platform/input.h"
#include "test_support.h"
#include "toolkit/widgets.h"

namespace {

struct Point {
  int x, y;
};
// The middle of each button.
constexpr Point kLeftButton = {90, 225};
constexpr Point kRightButton = {550, 225};
constexpr Point kDropButton = {320, 395};
constexpr Point kExitButton = {571, 402};
constexpr Point kGoButton = {560, 370};

int BallX(int i) { return 40 * i + 140; }

// Starts a fresh machine at the level with the clicks queued.
void Start(int level, const std::vector<Point>& clicks, double clockStart = 12 * 3600.0) {
  FreshScreen(clockStart);
  state.difficultyLevel = level;
  for (const Point& click : clicks) headless::QueueClick(click.x, click.y);
}

// True when the activity returned, false when it still waited for input.
bool Play(int level, const std::vector<Point>& clicks) {
  Start(level, clicks);
  return RunScript(RunBallDrop);
}

// A ball's cyan fill, looked for left of its digit cell.
bool Cyan(int x, int y) { return headless::Pixel(x, y) == 3; }
bool BallInCup(int i) { return Cyan(BallX(i) - 12, 290); }

int FilledCups() {
  int n = 0;
  for (int i = 0; i <= 9; ++i) n += BallInCup(i);
  return n;
}

// The cup the one hanging ball is above, -1 when there is none or more than one.
int HangingBall() {
  int found = -1;
  for (int i = 0; i <= 9; ++i) {
    if (!Cyan(BallX(i) - 12, 225)) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}

int WaitingBalls() { return Cyan(140, 170) + Cyan(100, 170) + Cyan(60, 170); }

// The digit on the ball cell at (x, y), or -1: the cell is compared with each
// digit drawn in its place and then put back as it was.
int BallDigitAt(int x, int y) {
  constexpr int kWidth = 13, kHeight = 22;
  std::vector<int> cell;
  for (int dy = 0; dy < kHeight; ++dy)
    for (int dx = 0; dx < kWidth; ++dx) cell.push_back(headless::Pixel(x + dx, y + dy));
  int found = -1;
  for (int digit = 0; digit <= 9 && found < 0; ++digit) {
    DrawDigit(x, y, 3, 6, 13, digit, 3);
    bool same = true;
    for (int i = 0; i < kWidth * kHeight && same; ++i)
      same = headless::Pixel(x + i % kWidth, y + i / kWidth) == cell[i];
    if (same) found = digit;
  }
  for (int i = 0; i < kWidth * kHeight; ++i) SetPixel(x + i % kWidth, y + i / kWidth, cell[i]);
  return found;
}

constexpr int kRightTone = 3000, kWrongTone = 100;

// Clicks that take a ball from cup `from` to cup `to`.
void Steer(std::vector<Point>& clicks, int from, int to) {
  for (; from < to; ++from) clicks.push_back(kRightButton);
  for (; from > to; --from) clicks.push_back(kLeftButton);
}

struct Level {
  int level, lowest, placed;
};
constexpr Level kLevels[] = {
    // Level Lowest Placed in advance
    {1, 1, 5},
    {2, 0, 3},
    {3, 0, 0},
};

TEST(BallDrop, SetStartsWithCupsLabelsControlsAndPlacedBalls) {
  for (const Level& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_FALSE(Play(c.level, {}));
    SaveShot("balldrop-start-level-" + std::to_string(c.level));
    for (int i = 0; i <= 9; ++i) {
      SCOPED_TRACE("cup " + std::to_string(i));
      bool cup = i >= c.lowest;
      EXPECT_EQ(cup, headless::Pixel(40 * i + 117, 300) == 4);
      EXPECT_EQ(cup, headless::Pixel(BallX(i), 310) == 4);
      if (BallInCup(i)) {
        EXPECT_EQ(i, BallDigitAt(40 * i + 134, 280));
      }
      // The label's cell: the digit stands at column 5i+18 of row 21.
      bool label = cup && (c.level == 1 || i == 0 || i == 9);
      bool inked = false;
      for (int y = 320; y < 336; ++y)
        for (int x = 8 * (5 * i + 17); x < 8 * (5 * i + 18); ++x) inked |= headless::Pixel(x, y) != 0;
      EXPECT_EQ(label, inked);
    }
    EXPECT_EQ(c.placed, FilledCups());

    struct Spot {
      int x, y, colour;
      const char* name;
    };
    const Spot kSpots[] = {
        // x   y   Colour
        {320, 395, 14, "drop triangle"},
        {320, 405, 14, "drop triangle's tip"},
        {320, 407, 0, "below the drop triangle"},
        {95, 224, 14, "left triangle"},
        {80, 224, 14, "left triangle's tip"},
        {545, 224, 14, "right triangle"},
        {560, 224, 14, "right triangle's tip"},
        {100, 152, 1, "tube's top"},
        {100, 188, 1, "tube's floor"},
        {198, 170, 1, "tube's right end"},
        {180, 188, 0, "hole in the floor"},
        {579, 391, 4, "exit icon"},
    };
    for (const Spot& spot : kSpots) EXPECT_EQ(spot.colour, headless::Pixel(spot.x, spot.y)) << spot.name;
  }
}

// Every ball of a set is read off the screen and steered to its cup; the
// tube shows at most three waiting balls and never more than are still to come.
TEST(BallDrop, WholeSetPerLevelThenTheGoOnButtonAndANewSet) {
  for (const Level& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const int balls = 10 - c.lowest - c.placed;
    std::vector<Point> clicks;
    for (int n = 0; n < balls; ++n) {
      SCOPED_TRACE("ball " + std::to_string(n + 1));
      ASSERT_FALSE(Play(c.level, clicks));
      EXPECT_EQ(c.placed + n, FilledCups());
      EXPECT_EQ(std::min(balls - n - 1, 3), WaitingBalls());
      ASSERT_EQ(1, HangingBall());
      int d = BallDigitAt(174, 215);
      ASSERT_GE(d, c.lowest);
      ASSERT_FALSE(BallInCup(d));
      Steer(clicks, 1, d);
      clicks.push_back(kDropButton);
    }
    ASSERT_FALSE(Play(c.level, clicks));
    for (int i = c.lowest; i <= 9; ++i) EXPECT_EQ(i, BallDigitAt(40 * i + 134, 280)) << "cup " << i;
    EXPECT_EQ(-1, HangingBall());
    EXPECT_EQ(3 * balls, ToneCount(kRightTone));
    EXPECT_EQ(0, ToneCount(kWrongTone));
    // The go-on button stands where the exit button was.
    EXPECT_EQ(0, headless::Pixel(556, 410));
    EXPECT_EQ(15, headless::Pixel(541, 349));
    EXPECT_EQ(10, headless::Pixel(548, 370));
    if (c.level == 3) SaveShot("balldrop-set-done");

    clicks.push_back(kGoButton);
    ASSERT_FALSE(Play(c.level, clicks));
    EXPECT_EQ(c.placed, FilledCups());
    EXPECT_EQ(1, HangingBall());
    EXPECT_EQ(3, WaitingBalls());
    EXPECT_EQ(4, headless::Pixel(556, 410));
  }
}

TEST(BallDrop, MovesStopAtTheLowestNumberAndAtNine) {
  struct Case {
    int level;
    Point button;
    int presses, cup;
  };
  const Case kCases[] = {
      // Level Button      Presses Cup
      {1, kLeftButton, 3, 1},
      {2, kLeftButton, 3, 0},
      {3, kLeftButton, 3, 0},
      {1, kRightButton, 12, 9},
      {2, kRightButton, 12, 9},
      {3, kRightButton, 12, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " to cup " + std::to_string(c.cup));
    ASSERT_FALSE(Play(c.level, {}));
    int d = BallDigitAt(174, 215);
    ASSERT_GE(d, 0);
    ASSERT_FALSE(Play(c.level, std::vector<Point>(c.presses, c.button)));
    EXPECT_EQ(c.cup, HangingBall());
    // Straight out of the tube the digit cell is at x 174, after a move one
    // pixel further left of the ball's middle.
    bool moved = c.cup != 1;
    EXPECT_EQ(d, BallDigitAt(moved ? 40 * c.cup + 133 : 174, 215));
    EXPECT_EQ(0, ToneCount(kWrongTone) + ToneCount(kRightTone));
  }
}

// The chance starts the same way in every run of the program, so the order
// of the balls must come from the clock at every level.
// Levels 1 and 2 seed the chance from the clock while they place their first
// balls; level 3 goes on from the generator that start-up seeded.
TEST(BallDrop, FirstBallDependsOnTheClockAtLevelsOneAndTwo) {
  for (const Level& c : kLevels) {
    if (c.level == 3) continue;
    SCOPED_TRACE("level " + std::to_string(c.level));
    std::vector<int> firsts;
    for (double start : {8 * 3600.0, 9 * 3600.0 + 0.5, 10 * 3600.0 + 1.25, 13 * 3600.0 + 7, 15 * 3600.0 + 0.1}) {
      Start(c.level, {}, start);
      ASSERT_FALSE(RunScript(RunBallDrop));
      firsts.push_back(BallDigitAt(174, 215));
    }
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), firsts[0]), static_cast<long>(firsts.size()));
  }
}

TEST(BallDrop, WrongDropKeepsTheBallAndTheChildMayTryAgain) {
  ASSERT_FALSE(Play(3, {}));
  const int d = BallDigitAt(174, 215);
  ASSERT_GE(d, 0);
  const int wrong = d == 1 ? 2 : 1, otherWrong = d == 5 ? 6 : 5;

  std::vector<Point> clicks;
  Steer(clicks, 1, wrong);
  clicks.push_back(kDropButton);
  clicks.push_back(kDropButton);
  Steer(clicks, wrong, otherWrong);
  clicks.push_back(kDropButton);
  ASSERT_FALSE(Play(3, clicks));
  EXPECT_EQ(9, ToneCount(kWrongTone));
  EXPECT_EQ(0, ToneCount(kRightTone));
  EXPECT_EQ(otherWrong, HangingBall());
  EXPECT_EQ(d, BallDigitAt(40 * otherWrong + 133, 215));
  EXPECT_EQ(0, FilledCups());

  Steer(clicks, otherWrong, d);
  clicks.push_back(kDropButton);
  ASSERT_FALSE(Play(3, clicks));
  EXPECT_EQ(3, ToneCount(kRightTone));
  EXPECT_EQ(1, FilledCups());
  EXPECT_EQ(d, BallDigitAt(40 * d + 134, 280));
  EXPECT_EQ(1, HangingBall());
}

// The falls are watched from inside the run: the help hook, armed and fed one
// F1 press, posts itself another each time it runs, so it looks at the screen
// at every clock and pointer read until its time is up.
struct Fall {
  double at;
  int y;
};
struct FallWatch {
  int cupColumn = 0;
  double until = 0;
  bool shot = false;
  std::vector<Fall> cup, tube;
};
FallWatch watch;

// The middle of the cyan run in a column between two heights, -1 if none.
int BallMiddle(int x, int y1, int y2) {
  int top = -1, bottom = -1;
  for (int y = y1; y <= y2; ++y) {
    if (headless::Pixel(x, y) != 3) {
      if (top >= 0) break;
      continue;
    }
    if (top < 0) top = y;
    bottom = y;
  }
  return top < 0 ? -1 : (top + bottom) / 2;
}

void NoteFall(std::vector<Fall>& log, int y) {
  if (y >= 0 && (log.empty() || log.back().y != y)) log.push_back({headless::Now(), y});
}

void WatchFalls() {
  if (watch.until == 0) watch.until = headless::Now() + 8;
  NoteFall(watch.cup, BallMiddle(watch.cupColumn, 195, 330));
  NoteFall(watch.tube, BallMiddle(168, 150, 250));
  if (!watch.shot && !watch.cup.empty() && watch.cup.back().y == 250) {
    SaveShot("balldrop-ball-in-flight");
    watch.shot = true;
  }
  if (headless::Now() < watch.until) platform::input::PostKey(kKeyF1);
}

TEST(BallDrop, BallsFallInStepsOfFiveATenthOfASecondApart) {
  ASSERT_FALSE(Play(3, {}));
  const int d = BallDigitAt(174, 215);
  ASSERT_NE(1, d) << "the watch needs the first ball away from the tube's column";
  ASSERT_GE(d, 0);

  std::vector<Point> steer;
  Steer(steer, 1, d);
  Start(3, steer);
  headless::QueueKey(kKeyF1);
  headless::QueueClick(kDropButton.x, kDropButton.y);
  watch = FallWatch{};
  watch.cupColumn = BallX(d) - 12;
  RegisterHelpKeyHook(WatchFalls);
  ArmHelpKeyHook(true);
  ASSERT_FALSE(RunScript(RunBallDrop));
  EXPECT_TRUE(watch.shot);

  struct Expected {
    const char* name;
    const std::vector<Fall>& log;
    int first, last;
    size_t timedFrom;  // the first step whose wait before it is a tenth of a second
  };
  const Expected kFalls[] = {
      // Name           Log        From To  Timed from
      {"into the cup", watch.cup, 225, 290, 2},   // after the right-answer signal
      {"out of the tube", watch.tube, 175, 225, 1},
  };
  for (const Expected& fall : kFalls) {
    SCOPED_TRACE(fall.name);
    ASSERT_EQ((fall.last - fall.first) / 5 + 1, static_cast<int>(fall.log.size()));
    for (size_t i = 0; i < fall.log.size(); ++i) {
      EXPECT_EQ(fall.first + 5 * static_cast<int>(i), fall.log[i].y);
      if (i >= fall.timedFrom) {
        EXPECT_NEAR(0.1, fall.log[i].at - fall.log[i - 1].at, 0.005) << "step " << i;
      }
    }
  }
  // The next ball leaves the tube after the first one lies in its cup.
  EXPECT_GT(watch.tube.front().at, watch.cup.back().at);
}

TEST(BallDrop, RightButtonAnywhereOrTheExitButtonLeaves) {
  struct Case {
    Point at;
    int buttons;
    bool leaves;
    const char* name;
  };
  const Case kCases[] = {
      // Point      Buttons Leaves
      {kLeftButton, 2, true, "right button over the left button"},
      {kRightButton, 2, true, "right button over the right button"},
      {kDropButton, 2, true, "right button over the drop button"},
      {kExitButton, 2, true, "right button over the exit button"},
      {{300, 100}, 2, true, "right button over nothing"},
      {kDropButton, 3, true, "both buttons over the drop button"},
      {kExitButton, 1, true, "exit button"},
      {{533, 386}, 1, true, "exit button just inside its corner"},
      {{532, 402}, 1, false, "exit button's left edge"},
      {{300, 100}, 1, false, "left button over nothing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start(1, {});
    headless::QueueClick(c.at.x, c.at.y, c.buttons);
    EXPECT_EQ(c.leaves, RunScript(RunBallDrop));
    EXPECT_EQ(0, ToneCount(kWrongTone) + ToneCount(kRightTone));
    if (c.leaves) {
      EXPECT_FALSE(platform::MouseIsShown());
    } else {
      EXPECT_EQ(1, HangingBall());
    }
  }
}

}  // namespace

// balldrop.balls: how many balls a set drops; the rest lie in their cups.
TEST(BallDrop, TheSettingsChooseHowManyBallsASetDrops) {
  struct Case {
    std::array<int, 4> balls;
    int level, dropped;
  };
  const Case kCases[] = {
      // Balls per level   Level  Dropped
      {{0, 2, 2, 2}, 1, 2},
      {{0, 4, 7, 3}, 3, 3},
      {{0, 10, 10, 10}, 1, 9},  // level 1's line has only nine numbers
      {{0, 1, 1, 1}, 2, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    settings.balldropBalls = c.balls;
    EXPECT_FALSE(Play(c.level, {}));
    const int lowest = c.level == 1 ? 1 : 0;
    // The hanging ball and those still in the tube are the set's.
    EXPECT_EQ(10 - lowest - c.dropped, FilledCups());
    EXPECT_EQ(std::min(c.dropped - 1, 3), WaitingBalls());
  }
  settings = Settings{};
}

// Taps on the steering buttons while the ball falls out of the tube (1.1 s
// from the start), and Space or Enter with the focus on one, each move it a
// cup once it hangs, in order; before, one was kept and the others were lost.
TEST(BallDrop, SteeringTapsAndKeysDuringTheFallEachMoveTheBall) {
  // A tap on a button, or a key when key is not empty.
  struct Press {
    Point where;
    std::string key = "";
  };
  const Press kRight{kRightButton}, kLeft{kLeftButton}, kDrop{kDropButton};
  // The first Tab shows the focus on the left button, the next takes it on.
  const Press kTab{{}, "\t"}, kSpace{{}, " "}, kEnter{{}, kKeyEnter};
  struct Case {
    const char* name;
    std::vector<Press> presses;  // 0.3 s apart from 0.2 s on
    int hangsAt;
  };
  const Case kCases[] = {
      {"three to the right", {kRight, kRight, kRight}, 4},
      {"two right, one left", {kRight, kRight, kLeft}, 2},
      // The drop stops the keeping and is read as before: a wrong drop at 1,
      // and the tap after it is lost.
      {"a drop among them", {kRight, kDrop, kRight}, 2},
      {"Space and Enter on the right button", {kTab, kTab, kSpace, kEnter, kSpace}, 4},
      {"keys and taps mixed", {kTab, kTab, kSpace, kRight, kEnter}, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start(3, {});
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const double at = 12 * 3600.0 + 0.2 + 0.3 * static_cast<double>(i);
      const Press& press = c.presses[i];
      if (!press.key.empty()) {
        headless::QueueKeyAt(at, press.key);
      } else {
        headless::QueueTapAt(at, press.where.x, press.where.y);
      }
    }
    ASSERT_FALSE(RunScript(RunBallDrop));
    EXPECT_EQ(c.hangsAt, HangingBall());
  }
}
