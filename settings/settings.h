// The settings: one table with a row per setting, from which the command
// line, the settings files, the page address and --help all read. Each row
// names its settings-file key, its option, its page-address name, its
// default, the small function that checks and takes a value, and its help.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

// The digits setting's values.
constexpr int kDigitsNative = 0;
constexpr int kDigitsWestern = 1;

// The numbers from low to high, both included.
struct NumberRange {
  int low, high;
  bool operator==(const NumberRange&) const = default;
};

// A child's animal on the start screen and the preset it plays with.
struct Profile {
  std::string animal;
  std::string preset;
  bool operator==(const Profile&) const = default;
};

// The settings in effect, as the rest of the program reads them: each field
// is written only by its row's reader, with a value that passed its check.
// The initial values are the table's defaults.
struct Settings {
  // screen: kScreenWindow, kScreenFull or kScreenAsUsual.
  int screen = kScreenAsUsual;
  // data: looked in first for the help text and the pictures; empty when not given.
  std::string dataFolder;
  // kiosk: the child cannot leave; Ctrl+Alt+Q does.
  bool kiosk = false;
  // language: a language MOLO has (en, nl, de, fr, es); empty for the user's own.
  std::string language;
  // voice: off starts the game with the voice off.
  bool voice = true;
  // entries: which menu entries (1..6) show their picture and react.
  std::array<bool, 7> entryShown = {false, true, true, true, true, true, true};
  // stars: which levels (1..3) the star buttons offer.
  std::array<bool, 4> levelOffered = {false, true, true, true};
  // start-level: the level the menu starts with.
  int startLevel = 1;
  // counting.numbers and so on: what each activity's exercises may draw
  // their numbers from, at every level (see NarrowedRange).
  NumberRange countingNumbers = {1, 15};
  NumberRange placingNumbers = {2, 16};
  NumberRange lorryNumbers = {1, 49};
  NumberRange matchingNumbers = {0, 19};
  // balldrop.balls: how many balls each set drops at levels 1..3 (the other
  // numbers lie in their cups from the start).
  std::array<int, 4> balldropBalls = {0, 4, 7, 10};
  // idle-return: seconds an activity may go untouched before it goes back
  // to the menu; 0 for never.
  int idleReturn = 0;
  // scan: switch scanning, kScanOff, kScanAuto (one switch) or kScanStep (two).
  int scan = kScanOff;
  // scan-time: how long the scan stays on each target, 0.5 to 10 seconds.
  double scanTime = kScanTimeDefault;
  // scan-accept: how long a switch must be held to count, 0 to 2 seconds.
  double scanAccept = 0;
  // scan-delay: how long presses are dropped after one that counted (from
  // the end of the signal or animation it set off) and as a screen comes.
  double scanDelay = kScanDelayDefault;
  // scan-tick: kTickAuto (a tick on each step while the voice is off), kTickOn or kTickOff.
  int scanTick = kTickAuto;
  // scan-keys: the keys of switch 1 and of switch 2.
  SwitchKeys scanKeys = kSwitchKeysDefault;
  // symbols: a tick or a cross with each answer signal.
  bool symbols = false;
  // flash: how the signals flash, kFlashFull, kFlashBorder or kFlashOff.
  int flash = kFlashFull;
  // digits: the numerals in the current language's digit set, or 0-9.
  int digits = kDigitsNative;
  // big-pointer: the pointer at twice its size.
  bool bigPointer = false;
  // profiles: a start screen of these animals, each with its preset, as
  // written (the start-up leaves out what cannot play); none for none.
  std::vector<Profile> profiles;

  bool operator==(const Settings&) const = default;
};

// Checks value and, when it is good, takes it into its own field of
// settings. False, with one line in problem and settings untouched, when it
// is not.
using SettingReader = bool (*)(const std::string& value, Settings& settings, std::string& problem);

// What an option that is no setting does.
enum OptionAction {
  kActionNone,         // the row is a setting
  kActionHelp,         // --help
  kActionVersion,      // --version
  kActionConfig,       // --config FILE: one more settings file
  kActionPreset,       // --preset NAME: a shipped settings file
  kActionSet,          // --set KEY=VALUE: any setting
  kActionShowConfig,   // --show-config
  kActionCheckConfig,  // --check-config FILE
};

// One row. A setting with two options (--window and --fullscreen) has a
// second row with the same key that adds only its option: the first row of
// a key holds its default, its reader and its page-address name.
struct SettingRow {
  // The settings-file key, "section.key" for a key of a section
  // ("counting.numbers"); null for an option that is no setting.
  const char* key = nullptr;
  // The long option without its dashes, and the short one; null and 0 for none.
  const char* option = nullptr;
  char shortOption = 0;
  // The option's value as --help names it ("CODE"), and what a missing one
  // is said to need ("a language code"); both null for an option that takes
  // no value: it then sets the key to sets.
  const char* argument = nullptr;
  const char* needs = nullptr;
  const char* sets = nullptr;
  // The page address's name for the key, besides the key itself ("lang" for
  // "language"); null where the browser does not take the key.
  const char* parameter = nullptr;
  // The value in effect when nothing sets one, as a settings file would write it.
  const char* defaultValue = nullptr;
  SettingReader read = nullptr;
  OptionAction action = kActionNone;
  // --help's text for the option, "\n" between its lines; "{languages}"
  // stands for the codes of the languages MOLO has.
  const char* help = nullptr;
  // The option may go without its value (--scan, or --scan=step): it then
  // sets the key to sets.
  bool valueOptional = false;
};

// The numbers an exercise draws from: the level's own (what it draws today)
// narrowed to the setting's range; where the two do not meet, the setting's
// range within what the level can show. False, with range as the level's
// own, when even that is empty: the level cannot show the setting's numbers.
bool NarrowedRange(NumberRange level, NumberRange shown, NumberRange setting, NumberRange& range);

// Every row, in --help's order.
const std::vector<SettingRow>& SettingRows();

// The first row of key (the one that holds it), or null for a key that no
// row has.
const SettingRow* FindSetting(const std::string& key);

// The row whose page-address name (its parameter, or its key where it has
// one) is name; null for none.
const SettingRow* FindPageParameter(const std::string& name);

// The default of every setting, each taken through its row's reader.
Settings DefaultSettings();

// The scanning the settings ask for, as the toolkit takes it.
ScanSettings ScanSettingsOf(const Settings& settings);
