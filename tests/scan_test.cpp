// Switch scanning on the headless clock: how long the focus stays on each
// target, the longer first hold, the rest after three rounds, presses
// dropped just after a choice, two switches, screens of many targets
// scanned by groups, presses answered as they go down or once held long
// enough, and what is said and ticked as the scan moves.
#include <functional>
#include <string>
#include <vector>

#include "access_support.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/speech.h"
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
// Nine targets: two rows of four, and a row of one, which is scanned as a
// target of its own.
constexpr Target kGrid[] = {
    {100, 100, 140, 140, 1, kSayNumber, 1, 1},
    {200, 100, 240, 140, 2, kSayNumber, 2, 1},
    {300, 100, 340, 140, 3, kSayNumber, 3, 1},
    {400, 100, 440, 140, 4, kSayNumber, 4, 1},
    {100, 200, 140, 240, 5, kSayNumber, 5, 2},
    {200, 200, 240, 240, 6, kSayNumber, 6, 2},
    {300, 200, 340, 240, 7, kSayNumber, 7, 2},
    {400, 200, 440, 240, 8, kSayNumber, 8, 2},
    {300, 300, 340, 340, 9, kSayNumber, 9, 3},
};
// Five targets in rows: few enough to be scanned one by one.
constexpr Target kSmallGrid[] = {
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
                        double seconds = 2.0, double accept = 0) {
  settings = Settings{};
  settings.scan = mode;
  settings.scanTime = seconds;
  settings.scanAccept = accept;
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

TEST(Scanning, AScreenOfManyTargetsGoesByRowsThenAlongTheChosenRowThenBackToTheRows) {
  // Row 2 is reached at 3.0 s; into it, target 5 for 3.0 s, then target 6.
  std::vector<Seen> seen = Watch(kGrid, kScanAuto, [] {
    headless::QueueWait(3.2);
    headless::QueueKey(" ");
    headless::QueueWait(4.0);
    headless::QueueKey(" ");
  });
  std::vector<int> moves = Moves(seen);
  // Rows are -1 and -2; the row of one is its target, 9.
  ASSERT_GE(moves.size(), 6u);
  EXPECT_EQ((std::vector<int>{-1, -2, 5, 6, -2, 9}), std::vector<int>(moves.begin(), moves.begin() + 6));
  int chosen = 0;
  for (const Seen& s : seen)
    if (s.press) chosen = s.target;
  EXPECT_EQ(6, chosen);
  // A row is named by its place and what it holds.
  const std::vector<std::string> said = player::SaidTexts();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ("row 1: 1, 2, 3, 4", said[0]);
  EXPECT_EQ("row 2: 5, 6, 7, 8", said[1]);
}

TEST(Scanning, AScreenOfEightTargetsOrFewerGoesThroughThemOneByOne) {
  std::vector<Seen> seen = Watch(kSmallGrid, kScanAuto, [] {});
  std::vector<int> moves = Moves(seen);
  ASSERT_GE(moves.size(), 6u);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 1}), std::vector<int>(moves.begin(), moves.begin() + 6));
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
    EXPECT_EQ((std::vector<int>{100, 100, 440, 140}), (std::vector<int>{x1, y1, x2, y2}));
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

TEST(Scanning, AScreensFirstTargetIsNamedOnceItsFirstMomentIsOverAndOnlyThen) {
  // A single target (the go-on button) does not move; a press there in the
  // first moment is dropped, one later chooses it.
  constexpr Target kOne[] = {{100, 100, 140, 140, 7, kSayNumber, 7, 0}};
  double shown = 0;
  std::vector<Seen> seen = Watch(kOne, kScanAuto, [&shown] {
    shown = headless::Now();
    headless::QueueKeyAt(shown + 0.2, " ");
    headless::QueueWait(9.0);
    headless::QueueKey(" ");
  });
  ASSERT_EQ(2u, seen.size());
  EXPECT_TRUE(seen[1].press);
  EXPECT_EQ(7, seen[1].target);
  ASSERT_EQ(1u, player::SaidTexts().size());
  EXPECT_EQ("7", player::SaidTexts()[0]);
  EXPECT_NEAR(shown + kScanDelayDefault, headless::Speeches()[0].at, 0.05);
}

TEST(Scanning, AQuickPressIsAnsweredAsItGoesDownWithoutAWaitForTheNextStep) {
  // A press of 10 ms by key and by button, at 1 s on the first target:
  // the screen gets it within a pump of the press, and reads the release
  // it waits for at once, with no rest asked for in between.
  for (bool button : {false, true}) {
    SCOPED_TRACE(button);
    settings = Settings{};
    settings.scan = kScanAuto;
    settings.scanTime = 5.0;
    FreshScreen();
    settings = Settings{};
    const double press = headless::Now() + 1.0;
    if (button) {
      headless::QueueTapAt(press, 500, 400, platform::kButtonLeft, 0.01);
    } else {
      headless::QueueKeyAt(press, " ", 0.01);
    }
    double seenAt = -1, releasedAt = -1, longestRest = -1;
    RunScript([&] {
      ShownTargets shown(TargetScreen{kThree});
      for (;;) {
        int left, middle, right, x, y;
        ReadPointer(left, middle, right, x, y);
        if (!left) continue;
        seenAt = headless::Now();
        headless::ClearRests();
        WaitForRelease();
        releasedAt = headless::Now();
        longestRest = headless::LongestRest();
      }
    });
    EXPECT_NEAR(press, seenAt, 0.003);
    EXPECT_NEAR(seenAt, releasedAt, 0.003);
    EXPECT_EQ(0.0, longestRest);
  }
}

TEST(Scanning, WithAnAcceptanceTimeOnlyAPressHeldThatLongCountsAndOnlyOnce) {
  struct Case {
    double accept, hold;
    int chosen;      // target chosen, 0 for none
    double after;    // seconds from the press to the choice
  };
  const Case kCases[] = {
      {0.0, 0.01, 1, 0.0},  // as it goes down
      {0.0, 3.0, 1, 0.0},   // held down: once
      {0.5, 0.3, 0, 0},     // let go too soon
      {0.5, 0.6, 1, 0.5},
      {0.5, 3.0, 1, 0.5},   // held on: once
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.accept);
    SCOPED_TRACE(c.hold);
    double press = 0;
    std::vector<Seen> seen = Watch(kThree, kScanAuto, [&] {
      press = headless::Now() + 1.0;
      headless::QueueKeyAt(press, " ", c.hold);
    }, 2.0, c.accept);
    std::vector<Seen> presses;
    for (const Seen& s : seen)
      if (s.press) presses.push_back(s);
    if (c.chosen == 0) {
      EXPECT_TRUE(presses.empty());
      // The scan held still while the switch was down, then went on.
      EXPECT_EQ(2, Moves(seen)[1]);
      continue;
    }
    ASSERT_EQ(1u, presses.size());
    EXPECT_EQ(c.chosen, presses[0].target);
    EXPECT_NEAR(press + c.after, presses[0].at, 0.003);
  }
}

TEST(Scanning, EachStepTicksWhileTheVoiceIsOffOrAlwaysWhenAskedAndNeverWhenNot) {
  struct Case {
    int tick;
    bool voice;
    bool ticks;
  };
  const Case kCases[] = {
      {kTickAuto, false, true},
      {kTickAuto, true, false},
      {kTickOn, true, true},
      {kTickOff, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tick);
    settings = Settings{};
    settings.scan = kScanAuto;
    settings.scanTick = c.tick;
    FreshScreen();
    SetVoiceOn(c.voice);
    settings = Settings{};
    RunScript([] {
      ShownTargets shown(TargetScreen{kThree});
      for (;;) {
        int left, middle, right, x, y;
        ReadPointer(left, middle, right, x, y);
      }
    });
    // The first target and nine steps.
    EXPECT_EQ(c.ticks ? 10 : 0, ToneCount(-1));
    EXPECT_EQ(c.voice ? 10u : 0u, player::SaidTexts().size());
  }
}
