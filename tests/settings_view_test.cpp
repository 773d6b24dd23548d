// The adult's view of the settings: Ctrl+Alt+S over any screen shows what
// --show-config prints and every problem of the files, a page at a time;
// any key turns the page, and the screen under it comes back as it was,
// its help hint still working.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "activities/activities.h"
#include "settings/layers.h"
#include "test_support.h"

namespace {

// The row between first and last whose text, from column 4, is text in colour; -1 for none.
int RowWith(const std::string& text, int colour) {
  for (int row = 3; row <= 26; ++row)
    if (TextShown(row, 4, text, colour)) return row;
  return -1;
}

}  // namespace

TEST(SettingsView, CtrlAltSShowsTheSettingsAndEveryProblemAndAnyKeyGoesBack) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  const std::filesystem::path user = std::filesystem::temp_directory_path() / "molo-view.conf";
  std::ofstream(user) << "stars = 1,2\nkiosc = yes\n";
  Options options;
  std::string problem;
  ASSERT_TRUE(ChooseSettings(options, {"", user.string(), ""}, settings, settingsReport, problem));
  FreshScreen();
  RegisterSettingsViewHook(ShowSettingsView);
  RegisterHelpKeyHook(HelpKeyHook);
  ArmHelpKeyHook(true);
  state.currentMenuChoice = 4;
  static std::vector<int> lorry;
  static int settingRow, problemRow, pageTwoProblemRow;
  script::steps = {
      [] {
        lorry = ScreenPixels();
        headless::QueueKey(kKeySettingsView);
      },
      [] {
        SaveShot("settings-view-1");
        settingRow = RowWith("  stars            = 1,2", 13);
        problemRow = RowWith("  " + (std::filesystem::temp_directory_path() / "molo-view.conf").string() +
                                 ":2: unknown key 'kiosc' (did you mean kiosk?)", 4);
        headless::QueueKey("x");
      },
      [] {
        SaveShot("settings-view-2");
        pageTwoProblemRow = RowWith("  " + (std::filesystem::temp_directory_path() / "molo-view.conf").string() +
                                        ":2: unknown key 'kiosc' (did you mean kiosk?)", 4);
        headless::QueueKey("x");
      },
      [] {
        EXPECT_EQ(lorry, ScreenPixels());
        // The status bar's help hint still opens the help page.
        headless::QueueClick(20, 455);
      },
      [] { SaveShot("settings-view-help-after"); },
  };
  headless::SetScriptSource(script::NextStep);
  EXPECT_FALSE(RunScript(RunLorryGame));
  headless::SetScriptSource(nullptr);
  EXPECT_TRUE(script::steps.empty());
  EXPECT_GT(settingRow, 3);
  // The problem is on one of the two pages.
  EXPECT_TRUE(problemRow > 0 || pageTwoProblemRow > 0) << problemRow << " " << pageTwoProblemRow;
  // The help page is up: its panel's black edge.
  EXPECT_EQ(13, headless::Pixel(110, 185));
  std::filesystem::remove(user);
  settings = Settings{};
  settingsReport = SettingsReport{};
}
