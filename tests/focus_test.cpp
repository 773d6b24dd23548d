// The focus on each screen: the order Tab goes in (as the voice names each
// target), the arrows' nearest target, the frame only after the first key
// and gone with a mouse press, and never in a picture the help panel saves.
#include <unistd.h>

#include <string>
#include <vector>

#include "access_support.h"
#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"

namespace {

void RunMenu() {
  int entries = 6;
  ShowPictureMenu(entries);
}

struct OrderCase {
  const char* name;
  void (*run)();
  int level;
  // The names in Tab order, the first again at the end.
  std::vector<std::string> names;
};

std::vector<std::string> PlacingNames() {
  std::vector<std::string> names(72, "square");
  names.insert(names.end(), {"clear", "check", "exit", "square"});
  return names;
}

// Presses Tab once for every name and gives back what the voice said last, as many.
std::vector<std::string> NamesAlongTab(void (*run)(), int level, std::size_t count) {
  FreshScreen();
  state.difficultyLevel = level;
  state.currentMenuChoice = 2;
  for (std::size_t i = 0; i < count; ++i) headless::QueueKey("\t");
  RunScript(run);
  std::vector<std::string> said = player::SaidTexts();
  if (said.size() < count) return said;
  return std::vector<std::string>(said.end() - static_cast<long>(count), said.end());
}

}  // namespace

TEST(Focus, TabGoesThroughEachScreensTargetsInReadingOrder) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  const OrderCase kCases[] = {
      {"menu", RunMenu, 1,
       {"count the pictures", "count the dots", "place the pictures", "tens and ones", "ball drop", "matching",
        "easy", "medium", "hard", "language", "voice", "exit", "count the pictures"}},
      {"counting", RunCountingGame, 1,
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "clear", "check", "exit", "0"}},
      {"lorry", RunLorryGame, 1, {"10", "1", "clear", "check", "exit", "10"}},
      {"ball drop", RunBallDrop, 1, {"left", "right", "drop", "exit", "left"}},
      // Level 0 shows no sample, so only the grid and the keys are targets.
      {"placing", RunPlacingGame, 0, PlacingNames()},
  };
  for (const OrderCase& c : kCases) EXPECT_EQ(c.names, NamesAlongTab(c.run, c.level, c.names.size())) << c.name;
}

TEST(Focus, MatchingGoesRowByRowThenCheckAndExit) {
  // Each row's numeral, quantity and word say their numbers; the quantities are 1 to 5.
  std::vector<std::string> said = NamesAlongTab(RunMatchingGame, 1, 17);
  ASSERT_EQ(17u, said.size());
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(std::to_string(r), said[3 * (r - 1) + 1]);
  EXPECT_EQ("check", said[15]);
  EXPECT_EQ("exit", said[16]);
}

TEST(Focus, ArrowsGoToTheNearestTargetThatWay) {
  FreshScreen();
  state.difficultyLevel = 1;
  for (const char* key : {"Tab", "Right", "Down", "Down", "Left", "Up"}) {
    std::string k;
    ASSERT_TRUE(headless::KeyByName(key, k));
    headless::QueueKey(k);
  }
  RunScript(RunLorryGame);
  std::vector<std::string> said = player::SaidTexts();
  ASSERT_GE(said.size(), 6u);
  EXPECT_EQ((std::vector<std::string>{"10", "1", "clear", "check", "1", "1"}),
            std::vector<std::string>(said.end() - 6, said.end()));
}

TEST(Focus, TheFrameComesWithTheFirstKeyAndGoesWithAMousePress) {
  FreshScreen();
  const Target kTwo[] = {{100, 100, 150, 150, 1, kSayNothing, 0, 0}, {300, 100, 350, 150, 2, kSayNothing, 0, 0}};
  std::vector<bool> shown;
  script::steps = {
      [&] { shown.push_back(FocusShown()); headless::QueueKey("\t"); },
      [&] { shown.push_back(FocusShown()); headless::QueueClick(500, 400); },
      [&] { shown.push_back(FocusShown()); },
  };
  headless::SetScriptSource(script::NextStep);
  RunScript([&] {
    ShownTargets targets(TargetScreen{kTwo});
    for (;;) {
      int left, middle, right, x, y;
      ReadPointer(left, middle, right, x, y);
    }
  });
  headless::SetScriptSource(nullptr);
  EXPECT_EQ((std::vector<bool>{false, true, false}), shown);
}

TEST(Focus, TheHelpPanelOverAFocusedTargetHidesTheFrameAndPutsBackEveryPixel) {
  FreshScreen();
  state.helpLineCount = 5;
  for (int k = 0; k < 5; ++k) state.helpLines[k] = "help line";
  RegisterHelpKeyHook([] {
    int page = 1;
    ShowHelpPage(page);
  });
  ArmHelpKeyHook(true);
  // A target under the panel, on a drawn picture.
  for (int y = 150; y < 320; ++y)
    for (int x = 80; x < 560; ++x) SetPixel(x, y, (x / 7 + y / 5) % 16);
  const Target kUnder[] = {{200, 200, 300, 250, 1, kSayNothing, 0, 0}};
  std::vector<int> before, after;
  std::vector<bool> shown;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  script::steps = {
      [] { headless::QueueKey("\t"); },
      [&] {
        shown.push_back(FocusShown());
        before = ScreenPixels();
        headless::QueueKey(kKeyF1);
      },
      [&] {
        // The panel is up: no frame over it.
        shown.push_back(FocusShown());
        headless::QueueKey("x");
      },
      [&] {
        after = ScreenPixels();
        shown.push_back(FocusShown());
        FocusFrameBox(x1, y1, x2, y2);
      },
  };
  headless::SetScriptSource(script::NextStep);
  RunScript([&] {
    ShownTargets targets(TargetScreen{kUnder});
    for (;;) {
      int left, middle, right, x, y;
      ReadPointer(left, middle, right, x, y);
    }
  });
  headless::SetScriptSource(nullptr);
  ArmHelpKeyHook(false);
  EXPECT_EQ((std::vector<bool>{true, false, true}), shown);
  EXPECT_EQ((std::vector<int>{200, 200, 300, 250}), (std::vector<int>{x1, y1, x2, y2}));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before, after);
}
