// The program's spine: what each menu choice runs, the help hook armed only
// while an activity runs, and the ways out.
#include <unistd.h>

#include <deque>
#include <functional>
#include <vector>

#include "game/menu_loop.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "test_support.h"

namespace {

// One scripted step at a time, each handed over from the script source so
// that the program's state can be noted at the moment it waits for input.
struct Sample {
  bool armed;
  int choice;
};
std::deque<std::function<void()>> steps;
std::vector<Sample> samples;

void NextStep() {
  // A key handed over but not yet read: the program has not moved on yet.
  if (platform::input::KeysWaiting()) return;
  samples.push_back({HelpKeyHookArmed(), state.currentMenuChoice});
  if (steps.empty()) return;
  steps.front()();
  steps.pop_front();
}

void Key(const std::string& key) {
  steps.push_back([key] { headless::QueueKey(key); });
}
void RightClick() {
  steps.push_back([] { headless::QueueClick(320, 240, platform::kButtonRight); });
}

// Runs the whole program from start-up until it ends or the steps run out.
bool RunProgram() {
  samples.clear();
  EXPECT_EQ(0, chdir(DataDir().c_str()));
  ProgramOutcome outcome = RunWholeProgram(NextStep);
  EXPECT_EQ("", outcome.fatal);
  return outcome.ended;
}

}  // namespace

TEST(Spine, EnterInTheMenuLeavesTheProgram) {
  steps.clear();
  Key(kKeyEnter);
  Key("x");
  ASSERT_TRUE(RunProgram());
  EXPECT_FALSE(platform::DisplayIsOpen());
}

TEST(Spine, EachChoiceRunsItsActivityWithTheHelpHookArmed) {
  for (int choice = 1; choice <= 6; ++choice) {
    steps.clear();
    Key(std::to_string(choice));
    Key(kKeyEnter);
    RightClick();  // every activity leaves on the right button
    Key(kKeyEnter);  // the menu again: Enter alone leaves the program
    Key("x");        // and a key ends the closing animation
    ASSERT_TRUE(RunProgram()) << choice;
    // Menu, menu, in the activity, back in the menu, closing animation.
    ASSERT_GE(samples.size(), 5u);
    EXPECT_FALSE(samples[1].armed) << choice;
    EXPECT_TRUE(samples[2].armed) << choice;
    EXPECT_EQ(choice, samples[2].choice);
    EXPECT_FALSE(samples[3].armed) << choice;
    EXPECT_FALSE(samples[4].armed) << choice;
    EXPECT_FALSE(platform::DisplayIsOpen());
  }
}

TEST(Spine, ChoicesThatNameNothingRunNothingAndTheMenuComesBack) {
  // Esc gives 27, minus 1 Enter gives -1: neither runs anything.
  steps.clear();
  Key(kKeyEsc);
  Key("-");
  Key("1");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key("x");
  ASSERT_TRUE(RunProgram());
  for (const Sample& s : samples) EXPECT_FALSE(s.armed);
  EXPECT_FALSE(platform::DisplayIsOpen());
}

TEST(Spine, HoldingTheRightButtonToLeaveAnActivityDoesNotEndTheProgram) {
  // The counting game leaves as soon as the right button goes down; the press
  // is still held when the menu comes back.
  steps.clear();
  Key("2");
  Key(kKeyEnter);
  steps.push_back([] { headless::QueuePress(300, 200, platform::kButtonRight); });
  steps.push_back([] { headless::QueueWait(0.5); headless::QueueRelease(); });
  EXPECT_FALSE(RunProgram());  // the steps run out while the menu waits
  // The menu has not returned "leave": its last choice is still the game's.
  EXPECT_EQ(2, state.currentMenuChoice);
  EXPECT_FALSE(samples.back().armed);
}

TEST(Spine, StartingWithoutTheHelpTextStopsBeforeTheScreenOpens) {
  headless::Reset();
  char folder[] = "/tmp/molo-spine-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  ASSERT_EQ(0, chdir(folder));
  try {
    StartUp();
    FAIL() << "started without help.txt";
  } catch (const headless::FatalError& e) {
    EXPECT_EQ(0u, e.message.find("File not found: help.txt"));
  }
  EXPECT_FALSE(platform::DisplayIsOpen());
  EXPECT_EQ(0u, headless::PaletteChanges().size());
  rmdir(folder);
}

TEST(Spine, ChanceDependsOnTheTimeTheProgramStarted) {
  std::vector<double> firsts;
  for (double start : {8 * 3600.0, 8 * 3600.0 + 0.001, 17 * 3600.0}) {
    headless::Reset(start);
    ASSERT_EQ(0, chdir(DataDir().c_str()));
    headless::QueueKey(kKeyEsc);
    RunScript(StartUp);
    firsts.push_back(Random());
  }
  EXPECT_NE(firsts[0], firsts[1]);
  EXPECT_NE(firsts[1], firsts[2]);
}

TEST(Spine, KeysTypedDuringAnActivityDoNotReachTheMenu) {
  // The placing game reads no keys: a "5" typed there must not turn the
  // menu's Enter into "run entry 5".
  steps.clear();
  Key("3");
  Key(kKeyEnter);
  steps.push_back([] {
    headless::QueueKey("5");
    headless::QueueClick(320, 240, platform::kButtonRight);
  });
  Key(kKeyEnter);
  Key("x");
  ASSERT_TRUE(RunProgram());
  for (const Sample& s : samples) EXPECT_TRUE(!s.armed || s.choice == 3);
}

namespace {

// When the activity began to wait with its script used up, and when the
// menu was back: the script source is asked at every input poll then.
double waitingSince = -1, backAt = -1;
void NoteWhereTheProgramWaits() {
  if (HelpKeyHookArmed() && waitingSince < 0) waitingSince = headless::Now();
  if (!HelpKeyHookArmed() && waitingSince >= 0 && backAt < 0) backAt = headless::Now();
}

}  // namespace

TEST(Spine, AnUntouchedActivityGoesBackToTheMenuAfterTheIdleReturnSeconds) {
  struct Case {
    int idleReturn;
    std::vector<double> touches;  // pointer moves, seconds apart, once the lorry waits
    double after;                 // seconds from the last touch to the menu; 0 for never
    int scan = kScanOff;          // the scan moving by itself touches nothing
  };
  const Case kCases[] = {
      {0, {}, 0},
      {10, {}, 10},
      {10, {6, 6}, 10},
      {15, {9, 9, 9}, 15},
      {10, {}, 10, kScanAuto},
      {10, {6, 6}, 10, kScanAuto},
      {10, {}, 10, kScanStep},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.idleReturn);
    SCOPED_TRACE(c.scan);
    settings = Settings{};
    settings.idleReturn = c.idleReturn;
    settings.scan = c.scan;
    // Enter is no switch here, so that the typed 4 and Enter reach the menu.
    settings.scanKeys = {{{' '}, {}}};
    headless::Reset();
    ASSERT_EQ(0, chdir(DataDir().c_str()));
    headless::QueueText("4\r");
    double touched = 0;
    for (double wait : c.touches) {
      headless::QueueWait(wait);
      headless::QueueMove(300 + static_cast<int>(touched += wait), 300);
    }
    waitingSince = backAt = -1;
    headless::SetScriptSource(NoteWhereTheProgramWaits);
    RunScript([] {
      StartUp();
      RunMenuLoop();
    });
    headless::SetScriptSource(nullptr);
    ASSERT_GE(waitingSince, 0);
    if (c.after == 0) {
      EXPECT_LT(backAt, 0) << "the lorry went back to the menu";
      continue;
    }
    ASSERT_GE(backAt, 0) << "the lorry stayed";
    // The menu's field frame at (110, 48) shows only on the menu.
    EXPECT_EQ(8, headless::Pixel(110, 100));
    EXPECT_NEAR(c.after, backAt - waitingSince, 0.1);
  }
  settings = Settings{};
}
