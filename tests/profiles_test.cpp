// A picture for each child: the start screen of a class's animals, each
// child's round with its animal's preset, the menu's exit back to the
// animals, and the keys, switches and kiosk mode on that screen.
#include <unistd.h>

#include <string>
#include <vector>

#include "access_support.h"
#include "settings/layers.h"
#include "shell/profiles.h"
#include "test_support.h"

namespace {

// Where the animals of a class of two stand: side by side in the field's middle.
constexpr int kFirstX = 264, kSecondX = 376, kAnimalY = 200;
// The menu's entries and exit button; the counting game's go-on button;
// the lorry's heads, check and go-on buttons.
int EntryX(int i) { return 140 + 120 * ((i - 1) % 3) + 50; }
int EntryY(int i) { return (i <= 3 ? 70 : 190) + 50; }
constexpr int kMenuExitX = 560, kMenuExitY = 407;
constexpr int kExitX = 560, kExitY = 407;

// The settings of a class of an owl with first numbers and a fox with the
// teens, as main chooses them.
void ChooseClass(const std::vector<std::string>& words) {
  Options options;
  std::string problem;
  std::vector<std::string> all = {"--data", DataDir(), "--set", "profiles=owl:first-numbers, fox:teens"};
  all.insert(all.end(), words.begin(), words.end());
  ASSERT_TRUE(ParseOptions(all, options, problem)) << problem;
  const SettingsPlaces none = {"", "", ""};
  ASSERT_TRUE(ChooseSettings(options, none, settings, settingsReport, problem)) << problem;
  ChooseProfileSettings(options, none, settings, profileSettings, settingsReport);
  ASSERT_EQ(2u, profileSettings.size());
}

void Forget() {
  settings = Settings{};
  settingsReport = SettingsReport{};
  profileSettings.clear();
  script::steps.clear();
}

void Click(int x, int y, int buttons = platform::kButtonLeft) {
  script::steps.push_back([=] { headless::QueueClick(x, y, buttons); });
}

// Whether menu entry i shows a picture (a hidden one keeps an empty frame).
bool EntryShown(int i) {
  for (int y = EntryY(i) - 40; y < EntryY(i) + 40; ++y)
    for (int x = EntryX(i) - 40; x < EntryX(i) + 40; ++x)
      if (headless::Pixel(x, y) != 0) return true;
  return false;
}

struct Seen {
  std::vector<bool> owlEntries, foxEntries;
  int lorryTarget = -1;
};

}  // namespace

// Two children in turn, each a whole round: the owl counts dots to ten, the
// fox builds a teen in the lorry; the menu's exit goes back to the animals,
// whose exit ends the game.
TEST(Profiles, TwoChildrenEachPlayARoundWithTheirAnimalsPreset) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  ChooseClass({});
  static Seen seen;
  seen = Seen{};
  script::steps.push_back([] { SaveShot("profiles-start"); });
  Click(kFirstX, kAnimalY);
  // The owl's menu: counting and matching only.
  script::steps.push_back([] {
    SaveShot("profiles-owl-menu");
    for (int i = 1; i <= 6; ++i) seen.owlEntries.push_back(EntryShown(i));
    headless::QueueClick(EntryX(2), EntryY(2));
  });
  // The dots counted and typed, Enter, the go-on button; then back.
  script::steps.push_back([] {
    int dots = 0;
    for (const auto& column : state.itemGrid)
      for (int cell : column) dots += cell != 0;
    headless::QueueText(std::to_string(dots) + "\r");
  });
  Click(560, 380);
  Click(320, 240, platform::kButtonRight);
  Click(kMenuExitX, kMenuExitY);
  // The fox: the lorry's teen from a ten and ones.
  Click(kSecondX, kAnimalY);
  script::steps.push_back([] {
    for (int i = 1; i <= 6; ++i) seen.foxEntries.push_back(EntryShown(i));
    headless::QueueClick(EntryX(4), EntryY(4));
  });
  script::steps.push_back([] {
    seen.lorryTarget = player::LastNumberSaid();
    headless::QueueClick(150, 38);
    for (int i = 10; i < seen.lorryTarget; ++i) headless::QueueClick(250, 38);
    headless::QueueClick(580, 345);
  });
  Click(570, 370);
  Click(320, 240, platform::kButtonRight);
  Click(kMenuExitX, kMenuExitY);
  Click(kExitX, kExitY);
  script::Key("x");
  const ProgramOutcome outcome = RunWholeProgram();
  EXPECT_EQ("", outcome.fatal);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(std::vector<bool>({true, true, false, false, false, true}), seen.owlEntries);
  EXPECT_EQ(std::vector<bool>({false, false, false, true, false, true}), seen.foxEntries);
  EXPECT_GE(seen.lorryTarget, 10);
  EXPECT_LE(seen.lorryTarget, 19);
  // A right answer each (four flashes a signal), no wrong one.
  EXPECT_EQ(8, GreenFlashes());
  EXPECT_EQ(0, RedFlashes());
  // Each animal said as it was touched.
  const std::vector<std::string> said = player::SaidTexts();
  EXPECT_NE(said.end(), std::find(said.begin(), said.end(), "owl"));
  EXPECT_NE(said.end(), std::find(said.begin(), said.end(), "fox"));
  Forget();
}

// Keys and switches reach the animals through the screen's targets, each
// named as the focus reaches it; in kiosk mode there is no way out of the
// animals, but the menu's exit still goes back to them.
TEST(Profiles, KeysSwitchesAndKioskModeOnTheAnimals) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  ChooseClass({});
  for (int i = 0; i < 4; ++i) script::Key("\t");
  script::Key(" ");
  ProgramOutcome outcome = RunWholeProgram();
  std::vector<std::string> said = player::SaidTexts();
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(std::vector<std::string>({"owl", "fox", "exit", "owl"}), std::vector<std::string>(said.begin(), said.begin() + 4));
  // Space on the owl: its menu (counting and matching only).
  EXPECT_FALSE(EntryShown(4));
  EXPECT_TRUE(EntryShown(6));
  Forget();

  ChooseClass({"--scan"});
  script::steps.push_back([] { player::Choose({player::At(kSecondX, kAnimalY)}); });
  outcome = RunWholeProgram();
  EXPECT_TRUE(EntryShown(4));
  EXPECT_FALSE(EntryShown(1));
  Forget();

  ChooseClass({"--kiosk"});
  // The right button and a click where the exit button would be do nothing;
  // the fox, its menu's exit, then the owl.
  Click(320, 240, platform::kButtonRight);
  Click(kExitX, kExitY);
  Click(kSecondX, kAnimalY);
  Click(kMenuExitX, kMenuExitY);
  Click(kFirstX, kAnimalY);
  outcome = RunWholeProgram();
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(0, state.currentProfile);
  EXPECT_TRUE(EntryShown(1));
  EXPECT_FALSE(EntryShown(4));
  Forget();
}
