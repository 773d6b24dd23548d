// Pointer, keys, clock and chance, and the F1 help hook.
#include "test_support.h"
#include "platform/input.h"
#include "toolkit/pointer.h"

// Checks pointer, key, clock and random calls against input that is either queued in the headless
// script or posted straight to platform::input. Queued steps are handed over only while the
// program polls, so those tests keep reading or run inside RunScript; posted events are there for
// the very next read. The help hook tests share file-level counters, which they reset themselves
// because the fixture renews only the screen.
class Input : public ::testing::Test {
 protected:
  void SetUp() override { FreshScreen(); }
};

namespace {

struct Read {
  int left, middle, right, x, y;
};

// Lets the program poll until the script has handed over its next step.
Read ReadAfterScript() {
  Read r{};
  // Reads at least once, since polling is what makes the script advance. The read after the loop
  // is the one returned, so it shows the state once the last step has been handed over.
  do {
    ReadPointer(r.left, r.middle, r.right, r.x, r.y);
  } while (!headless::ScriptIsEmpty());
  ReadPointer(r.left, r.middle, r.right, r.x, r.y);
  return r;
}

}  // namespace

TEST_F(Input, ButtonMappingTable) {
  struct Case {
    int buttons;
    int left, right;
  };
  // Buttons held ....................... left right
  const Case kCases[] = {
      {platform::kButtonLeft, 1, 0},
      {platform::kButtonRight, 0, 1},
      {platform::kButtonLeft | platform::kButtonRight, 1, 1},
      {platform::kButtonMiddle, 1, 1},
  };
  for (const Case& c : kCases) {
    // A press stays held until the release queued below, so repeated reads still see it and
    // nothing carries over into the next case.
    headless::QueuePress(200, 150, c.buttons);
    Read r = ReadAfterScript();
    EXPECT_EQ(c.left, r.left) << c.buttons;
    EXPECT_EQ(c.right, r.right) << c.buttons;
    // Holds for the middle button too: it is reported as left and right together.
    EXPECT_EQ(0, r.middle);
    EXPECT_EQ(200, r.x);
    EXPECT_EQ(150, r.y);
    headless::QueueRelease();
    r = ReadAfterScript();
    // With nothing held the position is not reported.
    EXPECT_EQ(0, r.left + r.right);
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(0, r.y);
  }
}

TEST_F(Input, AClickBetweenTwoReadsIsNotLost) {
  // Press, move and release all arrive before the first read, which must still report the button,
  // at the press position (30, 40) and not at (300, 400).
  platform::input::PostButton(platform::kButtonLeft, true, 30, 40);
  platform::input::PostMotion(300, 400);
  platform::input::PostButton(platform::kButtonLeft, false, 300, 400);
  Read r{};
  ReadPointer(r.left, r.middle, r.right, r.x, r.y);
  EXPECT_EQ(1, r.left);
  EXPECT_EQ(30, r.x);
  EXPECT_EQ(40, r.y);
  ReadPointer(r.left, r.middle, r.right, r.x, r.y);
  EXPECT_EQ(0, r.left);
}

TEST_F(Input, WaitForReleaseReturnsAtOnceWhenNothingIsHeld) {
  long long before = headless::PumpCount();
  WaitForRelease();
  // Exactly one pump: the buttons are looked at once, without another round of waiting.
  EXPECT_EQ(before + 1, headless::PumpCount());
}

TEST_F(Input, ShowAndHideCountLikeTheMouseService) {
  ResetPointer();
  EXPECT_FALSE(platform::MouseIsShown());
  SetPointerVisible(1);
  EXPECT_TRUE(platform::MouseIsShown());
  SetPointerVisible(1);  // never above 0
  SetPointerVisible(0);
  EXPECT_FALSE(platform::MouseIsShown());
  SetPointerVisible(2);  // changes nothing
  // The second hide in a row takes the count from -1 to -2, so one show reaches only -1 and the
  // pointer stays hidden until the next brings it to 0.
  SetPointerVisible(0);
  SetPointerVisible(1);
  EXPECT_FALSE(platform::MouseIsShown());
  SetPointerVisible(1);
  EXPECT_TRUE(platform::MouseIsShown());
}

TEST_F(Input, NoMouseMeansNoButtonEver) {
  headless::Reset(12 * 3600.0, false);
  headless::QueueClick(10, 10);
  Read r = ReadAfterScript();
  EXPECT_EQ(0, r.left);
}

TEST_F(Input, KeysComeOneAtATimeInOrder) {
  headless::QueueText("12");
  headless::QueueKey(kKeyF1);
  std::vector<std::string> keys;
  // The endless loop ends when the script runs out, which RunScript reports as false.
  EXPECT_FALSE(RunScript([&] {
    for (;;) {
      std::string key = PollKey();
      if (!key.empty()) keys.push_back(key);
    }
  }));
  // F1 is an ordinary key while the hook is disarmed.
  EXPECT_EQ((std::vector<std::string>{"1", "2", kKeyF1}), keys);
}

TEST_F(Input, WaitsEndAtMidnight) {
  FreshScreen(86400.0 - 0.5);
  double start = headless::Now();
  // The wait would end at 86401.5, which a clock wrapping at 86400 never reaches, so it must also
  // end on the wrap.
  WaitSeconds(2.0);
  EXPECT_LT(headless::Now(), start);  // the clock wrapped and the wait is over
  FreshScreen();
  double t = Clock();
  WaitSeconds(0.25);
  EXPECT_NEAR(0.25, Clock() - t, 0.003);
}

TEST_F(Input, ChanceIsUniformAndSeeded) {
  SeedRandom(43200.123);
  double a = Random(), b = Random();
  SeedRandom(43200.123);
  EXPECT_EQ(a, Random());
  EXPECT_EQ(b, Random());
  SeedRandom(43200.124);
  EXPECT_NE(a, Random());
  for (int i = 0; i < 10000; ++i) {
    double r = Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

TEST_F(Input, ScriptThatRunsOutEndsTheRun) {
  headless::QueueKey("x");
  EXPECT_FALSE(RunScript([] {
    for (;;) PollKey();
  }));
}

namespace {
int hookRuns = 0;
// Empty polls are noted as well, so only the last entry is the key that ended the hook.
std::vector<std::string> keysInHook;
void CountingHook() {
  ++hookRuns;
  // A second F1 while the hook runs is an ordinary key to it.
  for (std::string key; key.empty();) key = PollKey(), keysInHook.push_back(key);
}
}  // namespace

TEST_F(Input, HelpHookRunsOnceWhenArmedAndIsConsumed) {
  hookRuns = 0;
  keysInHook.clear();
  RegisterHelpKeyHook(CountingHook);
  ArmHelpKeyHook(true);
  // The first F1 starts the hook inside PollKey, the second goes to the hook's own polling, and
  // only "7" reaches the loop below.
  headless::QueueKey(kKeyF1);
  headless::QueueKey(kKeyF1);
  headless::QueueKey("7");
  std::vector<std::string> keys;
  RunScript([&] {
    for (;;) {
      std::string key = PollKey();
      if (!key.empty()) keys.push_back(key);
    }
  });
  EXPECT_EQ(1, hookRuns);
  EXPECT_EQ(kKeyF1, keysInHook.back());
  EXPECT_EQ(std::vector<std::string>{"7"}, keys);
}

TEST_F(Input, HelpHookRunsFromPointerReadsAndClockReads) {
  hookRuns = 0;
  RegisterHelpKeyHook([] { ++hookRuns; });
  ArmHelpKeyHook(true);
  platform::input::PostKey(kKeyF1);
  int l, m, r, x, y;
  ReadPointer(l, m, r, x, y);
  EXPECT_EQ(1, hookRuns);
  platform::input::PostKey(kKeyF1);
  Clock();
  EXPECT_EQ(2, hookRuns);
  ArmHelpKeyHook(false);
  platform::input::PostKey(kKeyF1);
  Clock();
  EXPECT_EQ(2, hookRuns);
  // While disarmed, Clock leaves the F1 waiting, so it is still there to be polled.
  EXPECT_EQ(kKeyF1, PollKey());
}
