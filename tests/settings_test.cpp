// The settings table: every row's default passes its own check, the names
// the command line, the files and the page address use are each one row's,
// and the page address's names find their rows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "settings/layers.h"
#include "settings/settings.h"

TEST(SettingsTable, EveryDefaultPassesItsCheckAndEveryNameIsOneRows) {
  std::set<std::string> options, keys, parameters;
  std::set<char> letters;
  for (const SettingRow& row : SettingRows()) {
    ASSERT_NE(nullptr, row.help);
    if (row.option != nullptr) {
      EXPECT_TRUE(options.insert(row.option).second) << row.option;
    }
    if (row.shortOption != 0) {
      EXPECT_TRUE(letters.insert(row.shortOption).second) << row.shortOption;
    }
    // An option takes a value (and says what a missing one needs) or sets
    // one; one whose value may be left out does both.
    if (row.option != nullptr && row.key != nullptr && row.valueOptional) {
      EXPECT_TRUE(row.argument != nullptr && row.needs != nullptr && row.sets != nullptr) << row.option;
    } else if (row.option != nullptr && row.key != nullptr) {
      EXPECT_TRUE((row.argument != nullptr && row.needs != nullptr) != (row.sets != nullptr)) << row.option;
    }
    if (row.key == nullptr || FindSetting(row.key) != &row) continue;
    keys.insert(row.key);
    ASSERT_NE(nullptr, row.read) << row.key;
    ASSERT_NE(nullptr, row.defaultValue) << row.key;
    Settings settings;
    std::string problem;
    EXPECT_TRUE(row.read(row.defaultValue, settings, problem)) << row.key << ": " << problem;
    if (row.parameter != nullptr) {
      EXPECT_TRUE(parameters.insert(row.parameter).second) << row.parameter;
    }
  }
  // The rows that add an option to a key set a value its reader takes.
  for (const SettingRow& row : SettingRows())
    if (row.key != nullptr && row.sets != nullptr) {
      Settings settings;
      std::string problem;
      EXPECT_TRUE(FindSetting(row.key)->read(row.sets, settings, problem)) << row.option << ": " << problem;
    }
  EXPECT_EQ(nullptr, FindSetting("no-such-key"));
  // The page address names a setting by its key, or by the shorter name it has.
  EXPECT_EQ(FindSetting("language"), FindPageParameter("lang"));
  EXPECT_EQ(FindSetting("language"), FindPageParameter("language"));
  EXPECT_EQ(FindSetting("voice"), FindPageParameter("voice"));
  // Nothing the browser cannot use: no data folder.
  EXPECT_EQ(nullptr, FindPageParameter("data"));
  EXPECT_EQ(nullptr, FindPageParameter("utm_source"));
}

TEST(SettingsTable, TheDefaultsAreTheProgramsOwnValues) {
  // Each field's own initial value is its row's default: today's game.
  EXPECT_TRUE(Settings{} == DefaultSettings());
}

TEST(SettingsTable, ARangeNarrowsEachLevelAndNeverReachesPastWhatItShows) {
  struct Case {
    NumberRange level, shown, setting;
    bool good;
    NumberRange range;
  };
  const Case kCases[] = {
      // Level     Shown     Setting   Good   Range
      {{1, 6}, {1, 15}, {1, 15}, true, {1, 6}},     // the default: the level's own
      {{5, 15}, {1, 15}, {1, 10}, true, {5, 10}},   // narrowed at the top
      {{4, 9}, {1, 15}, {6, 15}, true, {6, 9}},     // narrowed at the bottom
      {{1, 6}, {1, 15}, {10, 15}, true, {10, 15}},  // apart: the setting's, which the level shows
      {{5, 15}, {1, 15}, {1, 3}, true, {1, 3}},
      {{1, 5}, {0, 9}, {10, 19}, false, {1, 5}},    // nothing of it can be shown
      {{0, 9}, {0, 10}, {5, 12}, true, {5, 9}},
      {{0, 9}, {0, 10}, {10, 12}, true, {10, 10}},  // shown but not drawn: only what shows
  };
  for (const Case& c : kCases) {
    NumberRange range = {-1, -1};
    EXPECT_EQ(c.good, NarrowedRange(c.level, c.shown, c.setting, range)) << c.setting.low << "-" << c.setting.high;
    EXPECT_TRUE(c.range == range) << c.setting.low << "-" << c.setting.high << " gave " << range.low << "-" << range.high;
  }
}

TEST(SettingsTable, ThePageAddressGivesTheAccessAndKioskSettingsAndLeavesOutBadValues) {
  headless::Reset();
  headless::SetPageParameters(
      {{"scan", "step"}, {"scan-time", "3"}, {"symbols", "1"}, {"flash", "border"}, {"big-pointer", "1"}, {"kiosk", "1"}});
  Settings chosen;
  SettingsReport report;
  std::string problem;
  ASSERT_TRUE(ChooseSettings(Options{}, SettingsPlaces{}, chosen, report, problem));
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(kScanStep, chosen.scan);
  EXPECT_EQ(3.0, chosen.scanTime);
  EXPECT_TRUE(chosen.symbols);
  EXPECT_EQ(kFlashBorder, chosen.flash);
  EXPECT_TRUE(chosen.bigPointer);
  EXPECT_TRUE(chosen.kiosk);
  // ?scan=1 is one switch; a bad value is one line and leaves the default.
  headless::SetPageParameters({{"scan", "1"}, {"scan-time", "20"}, {"flash", "half"}, {"scan-accept", "0.2"},
                               {"scan-keys", "space enter,x"}, {"scan-delay", "slow"}});
  ASSERT_TRUE(ChooseSettings(Options{}, SettingsPlaces{}, chosen, report, problem));
  EXPECT_EQ(kScanAuto, chosen.scan);
  EXPECT_EQ(kScanTimeDefault, chosen.scanTime);
  EXPECT_EQ(kFlashFull, chosen.flash);
  EXPECT_EQ(0.2, chosen.scanAccept);
  EXPECT_EQ((SwitchKeys{{{' ', '\r'}, {'x', 'X'}}}), chosen.scanKeys);
  EXPECT_EQ(kScanDelayDefault, chosen.scanDelay);
  EXPECT_EQ((std::vector<std::string>{
                "page address (scan-time): scan-time: scan time '20' is not a number of seconds from 0.5 to 10; "
                "not changed",
                "page address (flash): flash: unknown flash 'half' (known: full, border, off); not changed",
                "page address (scan-delay): scan-delay: scan delay 'slow' is not a number of seconds from 0 to 3; "
                "not changed"}),
            report.problems);
  headless::Reset();
}
