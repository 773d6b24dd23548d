// Kiosk mode: in the menu nothing a child does ends the program, the exit
// button looks out of use, and an adult's Ctrl+Alt+Q leaves from wherever
// the game is, through the closing animation.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game/menu_loop.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "test_support.h"
#include "toolkit/pointer.h"

namespace {

using script::Key;
using script::NextStep;
using script::steps;

void Leave() {
  steps.push_back([] { headless::QueueLeaveRequest(); });
}

class Kiosk : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    ASSERT_EQ(0, chdir(DataDir().c_str()));
    steps.clear();
    settings = Settings{};
    settings.kiosk = true;
  }
  void TearDown() override {
    settings = Settings{};
    std::filesystem::current_path(before_);
  }

  // The whole program from start-up; true when it came to its end.
  static bool RunProgram() {
    ProgramOutcome outcome = RunWholeProgram();
    EXPECT_EQ("", outcome.fatal);
    return outcome.ended;
  }

  // The closing animation ran: its fade changed colour 4.
  static bool FadeRan() {
    for (const headless::PaletteChange& change : headless::PaletteChanges())
      if (change.colour == 4) return true;
    return false;
  }

 private:
  std::filesystem::path before_;
};

}  // namespace

TEST_F(Kiosk, NothingInTheMenuLeavesTheProgram) {
  struct Case {
    const char* what;
    void (*queue)();
  };
  const Case kCases[] = {
      {"right button", [] { headless::QueueClick(60, 300, platform::kButtonRight); }},
      {"middle button", [] { headless::QueueClick(60, 300, platform::kButtonMiddle); }},
      {"exit button", [] { headless::QueueClick(560, 410); }},
      {"Enter alone", [] { headless::QueueKey(kKeyEnter); }},
      {"0 Enter", [] { headless::QueueText("0\r"); }},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    ResetPointer();
    platform::SetKioskMode(true);
    c.queue();
    // Then a choice: the menu was still there to take it.
    headless::QueueText("3\r");
    int choice = 6;
    ASSERT_TRUE(RunScript([&] { ShowPictureMenu(choice); })) << c.what;
    EXPECT_EQ(3, choice) << c.what;
  }
}

TEST_F(Kiosk, TheExitButtonIsDrawnSunkenAndGrey) {
  FreshScreen();
  headless::QueueKey(kKeyEsc);
  int choice = 6;
  ASSERT_TRUE(RunScript([&] { ShowPictureMenu(choice); }));
  // Its frame's edges are those of the pressed star button (level 1, at x 32).
  for (int k = 0; k < 35; ++k) {
    EXPECT_EQ(headless::Pixel(32 + k, 390), headless::Pixel(520 + k, 390)) << "top edge " << k;
    EXPECT_EQ(headless::Pixel(32, 390 + k), headless::Pixel(520, 390 + k)) << "left edge " << k;
  }
  // The icon is dark grey, with no red left in the button.
  EXPECT_EQ(8, headless::Pixel(555, 408));
  EXPECT_EQ(8, headless::Pixel(565, 395));
  for (int y = 390; y <= 425; ++y)
    for (int x = 520; x <= 599; ++x) ASSERT_NE(4, headless::Pixel(x, y)) << x << "," << y;
}

TEST_F(Kiosk, CtrlAltQLeavesFromAnywhereThroughTheClosingAnimation) {
  struct Case {
    const char* where;
    void (*queue)();
  };
  const Case kCases[] = {
      {"the menu", [] {}},
      {"the lorry", [] { Key("4"), Key(kKeyEnter); }},
      {"a help page", [] { Key("4"), Key(kKeyEnter), Key(kKeyF1); }},
      {"the matching game", [] { Key("6"), Key(kKeyEnter); }},
  };
  for (const Case& c : kCases) {
    steps.clear();
    c.queue();
    Leave();
    // The closing animation's fade goes on until a key.
    Key("x");
    ASSERT_TRUE(RunProgram()) << c.where;
    EXPECT_TRUE(FadeRan()) << c.where;
    EXPECT_FALSE(platform::DisplayIsOpen()) << c.where;
    EXPECT_FALSE(HelpKeyHookArmed()) << c.where;
  }
}

TEST_F(Kiosk, ARequestDuringTheStartUpScreenLeavesOnceTheMenuIsUp) {
  headless::Reset();
  headless::SetScriptSource(NextStep);
  platform::SetKioskMode(true);
  platform::input::PostLeaveRequest();
  Key("x");
  ASSERT_TRUE(RunScript([] {
    StartUp();
    RunMenuLoop();
    ShutDown();
  }));
  headless::SetScriptSource(nullptr);
  EXPECT_TRUE(FadeRan());
}

TEST_F(Kiosk, OutsideKioskModeCtrlAltQDoesNothing) {
  settings.kiosk = false;
  Leave();
  EXPECT_FALSE(RunProgram());
  // Still in the menu when the script ran out, and no fade began.
  EXPECT_TRUE(platform::DisplayIsOpen());
  EXPECT_FALSE(FadeRan());
}
