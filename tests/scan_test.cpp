// Switch scanning on the headless clock: how long the focus stays on each
// target, the longer first hold, the rest after three rounds, presses
// dropped just after a choice, two switches, and grids scanned by rows.
#include <functional>
#include <vector>

#include "shell/state.h"
#include "test_support.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"
#include "toolkit/targets.h"
#include "platform/overlay.h"

namespace {

// Three targets in a row, and a grid of two rows of two with one more.
constexpr Target kThree[] = {
    // Box                 Action Said         Number Row
    {100, 100, 140, 140, 1, kSayNumber, 1, 0},
    {200, 100, 240, 140, 2, kSayNumber, 2, 0},
    {300, 100, 340, 140, 3, kSayNumber, 3, 0},
};
constexpr Target kGrid[] = {
    {100, 100, 140, 140, 1, kSayNumber, 1, 1},
    {200, 100, 240, 140, 2, kSayNumber, 2, 1},
    {100, 200, 140, 240, 3, kSayNumber, 3, 2},
    {200, 200, 240, 240, 4, kSayNumber, 4, 2},
    {300, 300, 340, 340, 5, kSayNumber, 5, 0},
};

// What the screen saw: each move of the focus, and each press it was given.
struct Seen {
  double at;
  int target;
  bool press;
};

// Waits on a screen of targets like an activity does, until the script is used up.
// The script (script) is queued once the machine is fresh.
std::vector<Seen> Watch(std::span<const Target> targets, int mode, const std::function<void()>& script,
                        double seconds = 2.0) {
  settings = Settings{};
  settings.scan = mode;
  settings.scanTime = seconds;
  FreshScreen();
  settings = Settings{};
  script();
  std::vector<Seen> seen;
  RunScript([&] {
    ShownTargets shown(TargetScreen{targets});
    int last = -2;
    bool onRow = false;
    for (;;) {
      int left, middle, right, x, y;
      ReadPointer(left, middle, right, x, y);
      Target t{};
      bool row = false;
      FocusedTargetRow(t, row);
      if (FocusedTarget() != last || row != onRow) seen.push_back({headless::Now(), row ? -t.row : t.action, false});
      last = FocusedTarget();
      onRow = row;
      if (left) seen.push_back({headless::Now(), TargetAt(targets, x, y) < 0 ? 0 : targets[TargetAt(targets, x, y)].action, true});
    }
  });
  return seen;
}

std::vector<int> Moves(const std::vector<Seen>& seen) {
  std::vector<int> moves;
  for (const Seen& s : seen)
    if (!s.press) moves.push_back(s.target);
  return moves;
}

}  // namespace

TEST(Scanning, StepsEveryScanTimeAfterALongerFirstHoldAndRestsAfterThreeRounds) {
  for (double seconds : {2.0, 0.5, 3.0}) {
    std::vector<Seen> seen = Watch(kThree, kScanAuto, [] {}, seconds);
    // The first target from the start, then nine steps: three rounds of three.
    ASSERT_EQ(10u, seen.size()) << seconds;
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}), Moves(seen));
    const double start = seen[0].at;
    for (std::size_t i = 1; i < seen.size(); ++i)
      EXPECT_NEAR(1.5 * seconds + seconds * static_cast<double>(i - 1), seen[i].at - start, 0.003) << seconds << " " << i;
    // Then it rests: nothing more until the script ran out.
  }
}

TEST(Scanning, APressChoosesTheFocusedTargetOnceAndPressesJustAfterAreDropped) {
  // Target 2 is reached at 3.0 s; three presses there: at once, 0.3 s and 0.7 s later.
  std::vector<Seen> seen = Watch(kThree, kScanAuto, [] {
    headless::QueueWait(3.2);
    headless::QueueKey(" ");
    headless::QueueWait(0.3);
    headless::QueueKey(" ");
    headless::QueueWait(0.4);
    headless::QueueKey("1");
  });
  std::vector<int> presses;
  std::vector<double> times;
  for (const Seen& s : seen)
    if (s.press) {
      presses.push_back(s.target);
      times.push_back(s.at);
    }
  ASSERT_EQ(2u, presses.size());
  EXPECT_EQ(2, presses[0]);
  EXPECT_EQ(2, presses[1]);
  EXPECT_NEAR(0.7, times[1] - times[0], 0.05);
  // After a choice the same target stays one and a half times as long.
  std::vector<int> moves = Moves(seen);
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(3, moves[2]);
  for (const Seen& s : seen)
    if (!s.press && s.target == 3) {
      EXPECT_NEAR(times[1] + 3.0, s.at, 0.01);
      break;
    }
}

TEST(Scanning, AfterTheRestAPressStartsAgainFromTheFirstTargetWithoutChoosing) {
  std::vector<Seen> seen = Watch(kThree, kScanAuto, [] {
    headless::QueueWait(25.0);
  headless::QueueKey(" ");
  });
  for (const Seen& s : seen) EXPECT_FALSE(s.press);
  std::vector<int> moves = Moves(seen);
  // Three rounds, the rest on target 1; the press starts the scan from it:
  // one more three rounds.
  EXPECT_EQ(19u, moves.size());
}

TEST(Scanning, TheMouseButtonsAreSwitchesAnywhereAndAHeldButtonChoosesOnce) {
  std::vector<Seen> seen = Watch(kThree, kScanAuto, [] {
    headless::QueueWait(3.2);
  headless::QueuePress(600, 20);
  headless::QueueWait(2.0);
  headless::QueueRelease();
  });
  int presses = 0;
  for (const Seen& s : seen)
    if (s.press) {
      ++presses;
      EXPECT_EQ(2, s.target);
    }
  EXPECT_EQ(1, presses);
}

TEST(Scanning, TwoSwitchesSpaceMovesEnterChoosesAndNothingMovesByItself) {
  std::vector<Seen> seen = Watch(kThree, kScanStep, [] {
  headless::QueueWait(10.0);
  headless::QueueKey(" ");
  headless::QueueWait(0.6);
  headless::QueueKey(" ");
  headless::QueueWait(0.6);
  headless::QueueKey(kKeyEnter);
  });
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Moves(seen));
  ASSERT_EQ(4u, seen.size());
  EXPECT_TRUE(seen[3].press);
  EXPECT_EQ(3, seen[3].target);
  EXPECT_NEAR(10.0, seen[1].at - seen[0].at, 0.05);
}

TEST(Scanning, AGridGoesByRowsThenAlongTheChosenRowThenBackToTheRows) {
  // Row 2 is reached at 3.0 s; into it, target 3 for 3.0 s, then target 4.
  std::vector<Seen> seen = Watch(kGrid, kScanAuto, [] {
    headless::QueueWait(3.2);
    headless::QueueKey(" ");
    headless::QueueWait(4.0);
    headless::QueueKey(" ");
  });
  std::vector<int> moves = Moves(seen);
  // Rows are -1 and -2.
  ASSERT_GE(moves.size(), 6u);
  EXPECT_EQ((std::vector<int>{-1, -2, 3, 4, -2, 5}), std::vector<int>(moves.begin(), moves.begin() + 6));
  int chosen = 0;
  for (const Seen& s : seen)
    if (s.press) chosen = s.target;
  EXPECT_EQ(4, chosen);
}

TEST(Scanning, TheFrameHoldsAWholeGridRowAndThenOneTarget) {
  settings = Settings{};
  settings.scan = kScanAuto;
  FreshScreen();
  settings = Settings{};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  RunScript([&] {
    ShownTargets shown(TargetScreen{kGrid});
    FocusFrameBox(x1, y1, x2, y2);
    EXPECT_TRUE(FocusShown());
    EXPECT_EQ((std::vector<int>{100, 100, 240, 140}), (std::vector<int>{x1, y1, x2, y2}));
    // The frame is laid over the picture: not one pixel of it changed.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(0, headless::Pixel(x, y));
    // Yellow two pixels outside the row's box, black outside the yellow.
    EXPECT_EQ(platform::kShadeNone, platform::overlay::ShadeAt(99, 120));
    EXPECT_EQ(platform::kShadeYellow, platform::overlay::ShadeAt(98, 120));
    EXPECT_EQ(platform::kShadeYellow, platform::overlay::ShadeAt(97, 120));
    EXPECT_EQ(platform::kShadeBlack, platform::overlay::ShadeAt(95, 120));
    EXPECT_EQ(platform::kShadeYellow, platform::overlay::ShadeAt(120, 142));
  });
}

TEST(Scanning, ASingleTargetStaysWithoutBeingNamedAgainAndAPressChoosesIt) {
  constexpr Target kOne[] = {{100, 100, 140, 140, 7, kSayNumber, 7, 0}};
  std::vector<Seen> seen = Watch(kOne, kScanAuto, [] {
    headless::QueueWait(9.0);
    headless::QueueKey(" ");
  });
  ASSERT_EQ(2u, seen.size());
  EXPECT_TRUE(seen[1].press);
  EXPECT_EQ(7, seen[1].target);
  EXPECT_TRUE(headless::Speeches().empty());
}
