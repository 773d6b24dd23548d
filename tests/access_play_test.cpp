// Every activity played to a right answer without a mouse: with the keys
// alone, and with one switch under the scanning on the headless clock. Each
// plan looks at the exercise shown and aims at the targets that answer it.
#include <string>

#include "access_support.h"
#include "activities/activities.h"
#include "shell/state.h"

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

TEST(KeysOnly, EscLeavesEveryActivityAsARightClickDoes) {
  for (const ActivityCase& activity : kActivities) {
    settings = Settings{};
    FreshScreen();
    state.difficultyLevel = 1;
    state.currentMenuChoice = activity.menuChoice;
    headless::QueueKey(kKeyEsc);
    EXPECT_TRUE(RunScript(activity.run)) << activity.name;
  }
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
