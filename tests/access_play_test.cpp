// Every activity played to a right answer without a mouse: with the keys
// alone, and with one switch under the scanning on the headless clock. Each
// plan looks at the exercise shown and aims at the targets that answer it.
#include <string>

#include "access_support.h"
#include "activities/activities.h"
#include "shell/state.h"
#include "toolkit/screen.h"

namespace {

using player::At;
using player::Choose;
using player::NumberIn;

// The counting game: the digit key of the count (the pad's digits are two
// grid rows of five), check, go on.
void PlanCounting() {
  int targets = 0;
  for (const auto& column : state.itemGrid)
    for (int cell : column) targets += cell != 0;
  Choose({At(266 + 35 * targets + 15, 362), targets < 5 ? 1 : 2});
  Choose({At(266 + 89 * 2 + 40, 347 + 57)});
  Choose({At(560, 380)});
}

// The placing game at level 1: the first cells of the grid's first row,
// as many as kind 1 asks for, check, go on.
void PlacePlacing() {
  for (int c = 1; c <= state.targetCounts[0]; ++c) Choose({At(15 + 50 * (c - 1) + 25, 40), 1});
  Choose({At(490, 412)});
  Choose({At(560, 370)});
}

// The lorry at level 1: the number said is all ones; check, go on.
void PlanLorry() {
  const int target = player::LastNumberSaid();
  for (int i = 0; i < target; ++i) Choose({At(250, 38)});
  Choose({At(580, 347)});
  Choose({At(570, 370)});
}

// The ball drop: the ball starts over cup 1 and goes right to its own cup.
void PlanBallDrop() {
  const int digit = player::LastNumberSaid();
  for (int p = 1; p < digit; ++p) Choose({At(550, 225)});
  Choose({At(320, 395)});
}

// The matching game at level 1 (rows 1 to 5 show 1 to 5 dots): each row's
// quantity, then the numeral and the word that show its number; check, go on.
// For the scanning each column is a grid row: numerals 1, quantities 2, words 3.
void PlanMatching() {
  for (int r = 1; r <= 5; ++r) {
    Choose({NumberIn(270, r), 2});
    Choose({NumberIn(30, r), 1});
    Choose({NumberIn(510, r), 3});
  }
  Choose({At(200, 412)});
  Choose({At(200, 400)});
}

struct ActivityCase {
  const char* name;
  void (*run)();
  int menuChoice;
  void (*plan)();
};
const ActivityCase kActivities[] = {
    // Name         Activity          Entry  Plan
    {"counting", RunCountingGame, 2, PlanCounting},
    {"placing", RunPlacingGame, 3, PlacePlacing},
    {"lorry", RunLorryGame, 4, PlanLorry},
    {"ball drop", RunBallDrop, 5, PlanBallDrop},
    {"matching", RunMatchingGame, 6, PlanMatching},
};

// Plays one exercise of an activity at level 1; true when it ended with one
// right answer and no wrong one, and the activity went on to the next.
void PlayToARightAnswer(const ActivityCase& activity, int scan) {
  settings = Settings{};
  settings.scan = scan;
  FreshScreen();
  state.difficultyLevel = 1;
  state.currentMenuChoice = activity.menuChoice;
  script::steps = {activity.plan};
  headless::SetScriptSource(script::NextStep);
  const bool returned = RunScript(activity.run);
  headless::SetScriptSource(nullptr);
  script::steps.clear();
  settings = Settings{};
  EXPECT_FALSE(returned) << activity.name;
  EXPECT_EQ(4, GreenFlashes()) << activity.name;
  EXPECT_EQ(0, RedFlashes()) << activity.name;
}

}  // namespace

TEST(KeysOnly, EveryActivityIsPlayedToARightAnswerWithTabAndSpace) {
  for (const ActivityCase& activity : kActivities) PlayToARightAnswer(activity, kScanOff);
}

TEST(OneSwitch, EveryActivityIsPlayedToARightAnswerWithTheScanAndSpace) {
  for (const ActivityCase& activity : kActivities) PlayToARightAnswer(activity, kScanAuto);
}

TEST(KeysOnly, EscLeavesEveryActivityAsARightClickDoesAlsoUnderScanning) {
  for (int scan : {kScanOff, kScanAuto, kScanStep})
    for (const ActivityCase& activity : kActivities) {
      settings = Settings{};
      settings.scan = scan;
      FreshScreen();
      state.difficultyLevel = 1;
      state.currentMenuChoice = activity.menuChoice;
      headless::QueueKey(kKeyEsc);
      EXPECT_TRUE(RunScript(activity.run)) << activity.name << " " << scan;
    }
  settings = Settings{};
}

namespace {

// The counting game's count at level 1, where every item is a target.
int CountShown() {
  int targets = 0;
  for (const auto& column : state.itemGrid)
    for (int cell : column) targets += cell != 0;
  return targets;
}

}  // namespace

TEST(OneSwitch, PressesDuringASignalAndJustAfterItAreDroppedNotCarriedOver) {
  // The answer typed, then check pressed three times: as the scan is on
  // it, 0.7 s later (during the signal) and 0.3 s after the signal's end.
  // One signal only; after a right answer the go-on button still waits,
  // and is named once its first moment is over. No name and no tick
  // sounds during the signal.
  for (bool right : {false, true}) {
    SCOPED_TRACE(right);
    settings = Settings{};
    settings.scan = kScanAuto;
    settings.scanTick = kTickOn;
    FreshScreen();
    state.difficultyLevel = 1;
    state.currentMenuChoice = 2;
    const double signal = right ? 2.2 : 1.5;
    double firstPress = 0;
    script::steps = {[right] { headless::QueueText(std::to_string(CountShown() + (right ? 0 : 1))); }};
    player::ActAt({At(266 + 89 * 2 + 40, 347 + 57)}, [&firstPress, signal] {
      firstPress = headless::Now() + 0.6;
      for (double at : {0.0, 0.7, signal + 0.3}) headless::QueueKeyAt(firstPress + at, " ");
      headless::QueueWait(8.0);
    });
    headless::SetScriptSource(script::NextStep);
    RunScript(RunCountingGame);
    headless::SetScriptSource(nullptr);
    script::steps.clear();
    EXPECT_EQ(right ? 4 : 0, GreenFlashes());
    EXPECT_EQ(right ? 0 : 3, RedFlashes());
    // The go-on button's ring is still there.
    if (right) {
      EXPECT_EQ(10, headless::Pixel(548, 380));
    }
    ASSERT_GT(firstPress, 0);
    for (const headless::Sound& sound : headless::Sounds()) {
      if (sound.at > firstPress && sound.at < firstPress + signal) {
        EXPECT_NE(-1, sound.hz) << sound.at;
      }
    }
    bool goOnSaid = false;
    for (const headless::Speech& speech : headless::Speeches()) {
      const bool during = speech.at > firstPress && speech.at < firstPress + signal;
      // A right answer's own number is the signal's; nothing else is said in it.
      if (during && !speech.text.empty()) {
        EXPECT_EQ(std::to_string(CountShown()), speech.text) << speech.at;
      }
      if (speech.text == "go on") {
        goOnSaid = true;
        EXPECT_NEAR(firstPress + signal + kScanDelayDefault, speech.at, 0.05);
      }
    }
    EXPECT_EQ(right, goOnSaid);
  }
  settings = Settings{};
}

TEST(OneSwitch, EveryActivityHasAHelpTargetOnItsStatusBar) {
  for (const ActivityCase& activity : kActivities) {
    settings = Settings{};
    settings.scan = kScanAuto;
    FreshScreen();
    state.difficultyLevel = 1;
    state.currentMenuChoice = activity.menuChoice;
    static int helpShown;
    helpShown = 0;
    RegisterHelpKeyHook([] { ++helpShown; });
    ArmHelpKeyHook(true);
    // The hint "F1=Help" on the status bar, row 29 from column 2.
    player::Choose({At(20, 455)});
    headless::SetScriptSource(script::NextStep);
    RunScript(activity.run);
    headless::SetScriptSource(nullptr);
    script::steps.clear();
    ArmHelpKeyHook(false);
    EXPECT_EQ(1, helpShown) << activity.name;
  }
  settings = Settings{};
}

TEST(KeysOnly, EnterPressesTheFocusedTargetWhereItMeansNothingElse) {
  // The lorry: Tab shows the focus on the ten-carrier, Enter drops a ten;
  // a wrong check then buzzes (ten is never a level 1 target).
  FreshScreen();
  state.difficultyLevel = 1;
  for (const char* key : {"\t", "\r", "\t", "\t", "\t", "\r"}) headless::QueueKey(key);
  RunScript(RunLorryGame);
  EXPECT_EQ(3, RedFlashes());
}

TEST(OneSwitch, MatchingTakesTheLastLinkBackWithATargetAfterTheLinks) {
  // Row 1's quantity to the numeral 2, then the take-back button between
  // check and exit: the link goes from the numerals' edge (x 132).
  settings = Settings{};
  settings.scan = kScanAuto;
  FreshScreen();
  state.difficultyLevel = 1;
  state.currentMenuChoice = 6;
  auto linkPixels = [] {
    int n = 0;
    for (int y = 20; y < 400; ++y) n += headless::Pixel(132, y) == 13;
    return n;
  };
  int linked = -1, taken = -1;
  Choose({NumberIn(270, 1), 2});
  Choose({NumberIn(30, 2), 1});
  script::steps.push_back([] { headless::QueueWait(0.2); });
  script::steps.push_back([&] {
    linked = linkPixels();
    Choose({At(321, 412)});
    script::steps.push_back([] { headless::QueueWait(0.2); });
    script::steps.push_back([&] { taken = linkPixels(); });
  });
  headless::SetScriptSource(script::NextStep);
  RunScript(RunMatchingGame);
  headless::SetScriptSource(nullptr);
  script::steps.clear();
  settings = Settings{};
  EXPECT_EQ(3, linked);
  EXPECT_EQ(0, taken);
}
