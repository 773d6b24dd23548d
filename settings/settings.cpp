// The table of settings (see settings.h): each row and the readers that
// check and take its values.
#include "settings/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "language/languages.h"
#include "toolkit/printable.h"

namespace {

// --- Readers -------------------------------------------------------------------

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The parts of a list between its commas.
std::vector<std::string> ListParts(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    parts.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// A list of whole numbers from 1 to highest, "1, 2, 6", as which of them are
// named; at least one must be.
bool ReadNumberList(const std::string& value, int highest, bool* named, std::string& problem) {
  std::array<bool, 10> chosen{};
  for (const std::string& part : ListParts(value)) {
    int number = 0;
    std::string ignored;
    if (!ReadWholeNumber(part, 1, highest, number, ignored)) {
      problem = Quoted(value) + " is not a list of numbers from 1 to " + std::to_string(highest) + " (such as 1,2," +
                std::to_string(highest) + ")";
      return false;
    }
    chosen[number] = true;
  }
  for (int i = 0; i <= highest; ++i) named[i] = chosen[i];
  return true;
}

bool ReadEntries(const std::string& value, Settings& settings, std::string& problem) {
  return ReadNumberList(value, 6, settings.entryShown.data(), problem);
}

bool ReadStars(const std::string& value, Settings& settings, std::string& problem) {
  return ReadNumberList(value, 3, settings.levelOffered.data(), problem);
}

bool ReadStartLevel(const std::string& value, Settings& settings, std::string& problem) {
  return ReadWholeNumber(value, 1, 3, settings.startLevel, problem);
}

// A range "low-high" (or one number) within what an activity can show, from
// lowest to highest at its levels, into the field of Settings given.
template <NumberRange Settings::*field, int lowest, int highest>
bool ReadRange(const std::string& value, Settings& settings, std::string& problem) {
  const std::size_t dash = value.find('-');
  NumberRange range = {0, 0};
  std::string ignored;
  bool good = ReadWholeNumber(value.substr(0, dash), lowest, highest, range.low, ignored);
  range.high = range.low;
  if (good && dash != std::string::npos) good = ReadWholeNumber(value.substr(dash + 1), lowest, highest, range.high, ignored);
  if (!good || range.low > range.high) {
    problem = Quoted(value) + " is not a range of numbers within " + std::to_string(lowest) + "-" +
              std::to_string(highest) + " (such as " + std::to_string(lowest) + "-" + std::to_string(lowest + 9) + ")";
    return false;
  }
  settings.*field = range;
  return true;
}

// One number of balls for every level, or one per level ("4,7,10").
bool ReadBalls(const std::string& value, Settings& settings, std::string& problem) {
  const std::vector<std::string> parts = ListParts(value);
  std::array<int, 4> balls{};
  bool good = parts.size() == 1 || parts.size() == 3;
  for (int level = 1; good && level <= 3; ++level) {
    std::string ignored;
    good = ReadWholeNumber(parts[parts.size() == 1 ? 0 : level - 1], 1, 10, balls[level], ignored);
  }
  if (!good) {
    problem = Quoted(value) + " is neither a number of balls from 1 to 10 nor one for each level (such as 4,7,10)";
    return false;
  }
  settings.balldropBalls = balls;
  return true;
}

bool ReadIdleReturn(const std::string& value, Settings& settings, std::string& problem) {
  if (Lower(Trimmed(value)) == "off") {
    settings.idleReturn = 0;
    return true;
  }
  if (ReadWholeNumber(value, 10, 3600, settings.idleReturn, problem)) return true;
  problem = Quoted(value) + " is neither off nor a number of seconds from 10 to 3600";
  return false;
}

bool ReadScreen(const std::string& value, Settings& settings, std::string& problem) {
  struct Mode {
    const char* name;
    int screen;
  };
  constexpr Mode kModes[] = {{"usual", kScreenAsUsual}, {"window", kScreenWindow}, {"fullscreen", kScreenFull}};
  for (const Mode& mode : kModes)
    if (Lower(value) == mode.name) {
      settings.screen = mode.screen;
      return true;
    }
  problem = "unknown screen " + Quoted(value) + " (known: usual, window, fullscreen)";
  return false;
}

bool ReadDataFolder(const std::string& value, Settings& settings, std::string&) {
  settings.dataFolder = value;
  return true;
}

bool ReadKiosk(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.kiosk, problem);
}

bool ReadLanguage(const std::string& value, Settings& settings, std::string& problem) {
  // "auto": the user's own languages, as when nothing is set.
  if (Lower(value) == "auto") {
    settings.language.clear();
    return true;
  }
  if (!IsKnownLanguage(value)) {
    problem = UnknownLanguageMessage(value);
    return false;
  }
  settings.language = value;
  return true;
}

bool ReadVoice(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.voice, problem);
}

bool ReadScan(const std::string& value, Settings& settings, std::string& problem) {
  struct Mode {
    const char* name;
    int scan;
  };
  constexpr Mode kModes[] = {{"off", kScanOff}, {"no", kScanOff}, {"0", kScanOff}, {"on", kScanAuto},
                             {"yes", kScanAuto}, {"1", kScanAuto}, {"step", kScanStep}};
  for (const Mode& mode : kModes)
    if (Lower(value) == mode.name) {
      settings.scan = mode.scan;
      return true;
    }
  problem = "unknown scan " + Quoted(value) + " (known: off, on or 1 for one switch, step for two)";
  return false;
}

// A number of seconds from low to high, as "0.5" or "2"; what names the
// setting in the problem ("scan time"), range the numbers ("0.5 to 10").
bool ReadSeconds(const std::string& value, double low, double high, const char* what, const char* range,
                 double& seconds, std::string& problem) {
  char* end = nullptr;
  const std::string word = Trimmed(value);
  const double read = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !(read >= low && read <= high)) {
    problem = std::string(what) + " " + Quoted(value) + " is not a number of seconds from " + range;
    return false;
  }
  seconds = read;
  return true;
}

bool ReadScanTime(const std::string& value, Settings& settings, std::string& problem) {
  return ReadSeconds(value, kScanTimeMin, kScanTimeMax, "scan time", "0.5 to 10", settings.scanTime, problem);
}

bool ReadScanAccept(const std::string& value, Settings& settings, std::string& problem) {
  return ReadSeconds(value, 0, kScanAcceptMax, "scan accept", "0 to 2", settings.scanAccept, problem);
}

bool ReadScanDelay(const std::string& value, Settings& settings, std::string& problem) {
  return ReadSeconds(value, 0, kScanDelayMax, "scan delay", "0 to 3", settings.scanDelay, problem);
}

bool ReadScanTick(const std::string& value, Settings& settings, std::string& problem) {
  struct Way {
    const char* name;
    int tick;
  };
  constexpr Way kWays[] = {{"auto", kTickAuto}, {"on", kTickOn}, {"yes", kTickOn}, {"1", kTickOn},
                           {"off", kTickOff}, {"no", kTickOff}, {"0", kTickOff}};
  for (const Way& way : kWays)
    if (Lower(Trimmed(value)) == way.name) {
      settings.scanTick = way.tick;
      return true;
    }
  problem = "unknown scan tick " + Quoted(value) + " (known: auto, on, off)";
  return false;
}

// The key names scan-keys takes besides letters and digits, each with its
// key as PollKey gives it.
struct KeyName {
  const char* name;
  const char* key;
};
const KeyName kKeyNames[] = {
    {"space", " "},   {"enter", "\r"},       {"tab", "\t"},        {"backspace", "\b"},
    {"up", "\0H"},    {"down", "\0P"},       {"left", "\0K"},      {"right", "\0M"},
    {"home", "\0G"},  {"end", "\0O"},        {"pageup", "\0I"},    {"pagedown", "\0Q"},
    {"insert", "\0R"}, {"delete", "\0S"},    {"f2", "\0<"},        {"f3", "\0="},
    {"f4", "\0>"},    {"f5", "\0?"},         {"f6", "\0@"},        {"f7", "\0A"},
    {"f8", "\0B"},    {"f9", "\0C"},         {"f10", "\0D"},
};

// Adds the keys a key name stands for (a letter in both cases) to a
// switch's; false for an unknown name or a switch that has no room.
bool AddKeysOfName(const std::string& name, std::array<int, kKeysPerSwitch>& keys, int& count) {
  int numbers[2] = {0, 0};
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    numbers[0] = std::tolower(static_cast<unsigned char>(name[0]));
    if (std::isalpha(static_cast<unsigned char>(name[0]))) numbers[1] = std::toupper(static_cast<unsigned char>(name[0]));
  }
  for (const KeyName& k : kKeyNames)
    if (name == k.name) numbers[0] = KeyNumber(k.key[0] == '\0' ? std::string(k.key, 2) : std::string(k.key));
  for (int number : numbers) {
    if (number == 0) continue;
    if (count >= kKeysPerSwitch) return false;
    keys[static_cast<std::size_t>(count++)] = number;
  }
  return numbers[0] != 0;
}

// The keys of switch 1, then after a comma those of switch 2, each a list
// of key names with blanks between: "space 1, enter 2".
bool ReadScanKeys(const std::string& value, Settings& settings, std::string& problem) {
  const std::vector<std::string> parts = ListParts(Lower(value));
  SwitchKeys keys{};
  constexpr const char* kKnown = "space, enter, tab, backspace, a-z, 0-9, f2-f10, up, down, left, right, home, end, "
                                 "pageup, pagedown, insert, delete";
  if (parts.size() > 2 || Trimmed(parts[0]).empty()) {
    problem = "scan keys " + Quoted(value) + " are not the keys of switch 1 and, after a comma, of switch 2 "
              "(such as space 1, enter 2; keys: " + kKnown + ")";
    return false;
  }
  for (std::size_t which = 0; which < parts.size(); ++which) {
    std::size_t at = 0;
    int count = 0;
    const std::string& part = parts[which];
    while ((at = part.find_first_not_of(" \t", at)) != std::string::npos) {
      const std::size_t end = std::min(part.find_first_of(" \t", at), part.size());
      const std::string name = part.substr(at, end - at);
      at = end;
      if (!AddKeysOfName(name, keys[which], count)) {
        problem = "unknown key " + Quoted(name) + " in scan keys (known: " + kKnown + ")";
        return false;
      }
    }
  }
  settings.scanKeys = keys;
  return true;
}

bool ReadSymbols(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.symbols, problem);
}

bool ReadFlash(const std::string& value, Settings& settings, std::string& problem) {
  struct Way {
    const char* name;
    int flash;
  };
  constexpr Way kWays[] = {{"full", kFlashFull}, {"border", kFlashBorder}, {"off", kFlashOff}};
  for (const Way& way : kWays)
    if (Lower(value) == way.name) {
      settings.flash = way.flash;
      return true;
    }
  problem = "unknown flash " + Quoted(value) + " (known: full, border, off)";
  return false;
}

bool ReadDigits(const std::string& value, Settings& settings, std::string& problem) {
  if (Lower(value) == "native" || Lower(value) == "western") {
    settings.digits = Lower(value) == "native" ? kDigitsNative : kDigitsWestern;
    return true;
  }
  problem = "unknown digits " + Quoted(value) + " (known: native, western)";
  return false;
}

bool ReadBigPointer(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.bigPointer, problem);
}

// A list of animal:preset, "owl:first-numbers, fox:teens"; the animals and
// the presets are looked up once every layer is read.
bool ReadProfiles(const std::string& value, Settings& settings, std::string& problem) {
  std::vector<Profile> profiles;
  if (!Trimmed(value).empty() && Lower(Trimmed(value)) != "none")
    for (const std::string& part : ListParts(value)) {
      const std::size_t colon = part.find(':');
      const std::string animal = Lower(Trimmed(part.substr(0, colon)));
      const std::string preset = colon == std::string::npos ? "" : Lower(Trimmed(part.substr(colon + 1)));
      if (animal.empty() || preset.empty() || preset.find(':') != std::string::npos) {
        problem = Quoted(value) + " is not a list of animals and their presets (such as " +
                  "owl:first-numbers, fox:teens)";
        return false;
      }
      profiles.push_back({animal, preset});
    }
  settings.profiles = profiles;
  return true;
}

// --- The table -------------------------------------------------------------------

const std::vector<SettingRow> kRows = {
    // Key, option, short; the option's value and what a missing one needs, or what it sets;
    // page-address name; default; reader; action; help.
    {"screen", "window", 'w', nullptr, nullptr, "window",
     nullptr, "usual", ReadScreen, kActionNone,
     "start in a window"},
    {"screen", "fullscreen", 'f', nullptr, nullptr, "fullscreen",
     nullptr, nullptr, nullptr, kActionNone,
     "start full screen (the default)"},
    {"data", "data", 0, "DIR", "a folder", nullptr,
     nullptr, "", ReadDataFolder, kActionNone,
     "look for the help text and the pictures in DIR first"},
    {"kiosk", "kiosk", 0, nullptr, nullptr, "yes",
     "kiosk", "no", ReadKiosk, kActionNone,
     "classroom mode: the child cannot leave the game;\nCtrl+Alt+Q leaves it"},
    {"language", "lang", 0, "CODE", "a language code", nullptr,
     "lang", "auto", ReadLanguage, kActionNone,
     "the game's language (a region too: pt_BR, pt-BR), one of\n{languages}"},
    {"voice", "no-voice", 0, nullptr, nullptr, "off",
     "voice", "on", ReadVoice, kActionNone,
     "start with the voice off"},
    {"scan", "scan", 0, "step", "on, off or step", "on",
     "scan", "off", ReadScan, kActionNone,
     "switch scanning, a switch (Space) chooses;\n=step: Space moves, Enter chooses",
     true},
    {"scan-time", "scan-time", 0, "SECONDS", "a number of seconds from 0.5 to 10", nullptr,
     "scan-time", "2", ReadScanTime, kActionNone,
     "scan step, 0.5 to 10 (2 by default)"},
    {"scan-accept", "scan-accept", 0, "SECONDS", "a number of seconds from 0 to 2", nullptr,
     "scan-accept", "0", ReadScanAccept, kActionNone,
     "how long a switch must be held to count,\n0 to 2 (0: as it goes down)"},
    {"scan-delay", "scan-delay", 0, "SECONDS", "a number of seconds from 0 to 3", nullptr,
     "scan-delay", "0.5", ReadScanDelay, kActionNone,
     "presses dropped this long after one that counted\nand its signal, 0 to 3 (0.5 by default)"},
    {"scan-tick", "scan-tick", 0, "auto|on|off", "auto, on or off", nullptr,
     "scan-tick", "auto", ReadScanTick, kActionNone,
     "a soft tick on each scan step (auto: while\nthe voice is off)"},
    {"scan-keys", "scan-keys", 0, "KEYS", "the keys of the switches", nullptr,
     "scan-keys", "space 1, enter 2", ReadScanKeys, kActionNone,
     "the keys of switch 1, a comma, those of switch 2"},
    {"symbols", "symbols", 0, nullptr, nullptr, "yes",
     "symbols", "no", ReadSymbols, kActionNone,
     "a tick or a cross with each answer"},
    {"flash", "flash", 0, "full|border|off", "full, border or off", nullptr,
     "flash", "full", ReadFlash, kActionNone,
     "answers flash the background, the edge\nor nothing (with the tick and the cross)"},
    {"digits", "digits", 0, "native|western", "native or western", nullptr,
     "digits", "native", ReadDigits, kActionNone,
     "numerals in the language's own digits (Arabic,\nPersian, Bengali, Marathi) or in 0-9 everywhere"},
    {"big-pointer", "big-pointer", 0, nullptr, nullptr, "yes",
     "big-pointer", "no", ReadBigPointer, kActionNone,
     "the pointer twice as big"},
    {"entries", nullptr, 0, nullptr, nullptr, nullptr,
     "entries", "1,2,3,4,5,6", ReadEntries, kActionNone,
     "the menu entries shown, such as 1,2,6"},
    {"stars", nullptr, 0, nullptr, nullptr, nullptr,
     "stars", "1,2,3", ReadStars, kActionNone,
     "the levels the star buttons offer, such as 1,2"},
    {"start-level", nullptr, 0, nullptr, nullptr, nullptr,
     "start-level", "1", ReadStartLevel, kActionNone,
     "the level the menu starts with, 1-3"},
    {"counting.numbers", nullptr, 0, nullptr, nullptr, nullptr,
     "counting.numbers", "1-15", ReadRange<&Settings::countingNumbers, 1, 15>, kActionNone,
     "the numbers counted, within 1-15"},
    {"placing.numbers", nullptr, 0, nullptr, nullptr, nullptr,
     "placing.numbers", "2-16", ReadRange<&Settings::placingNumbers, 1, 16>, kActionNone,
     "the numbers of pictures placed, within 1-16"},
    {"lorry.numbers", nullptr, 0, nullptr, nullptr, nullptr,
     "lorry.numbers", "1-49", ReadRange<&Settings::lorryNumbers, 1, 49>, kActionNone,
     "the numbers the lorry builds, within 1-49"},
    {"matching.numbers", nullptr, 0, nullptr, nullptr, nullptr,
     "matching.numbers", "0-19", ReadRange<&Settings::matchingNumbers, 0, 19>, kActionNone,
     "the numbers matched, within 0-19"},
    {"balldrop.balls", nullptr, 0, nullptr, nullptr, nullptr,
     "balldrop.balls", "4,7,10", ReadBalls, kActionNone,
     "balls per set, 1-10, or one number per level"},
    {"idle-return", nullptr, 0, nullptr, nullptr, nullptr,
     "idle-return", "off", ReadIdleReturn, kActionNone,
     "seconds (10-3600) an untouched activity waits\nbefore it goes back to the menu, or off"},
    {"profiles", nullptr, 0, nullptr, nullptr, nullptr,
     "profiles", "none", ReadProfiles, kActionNone,
     "a start screen of animals, each with its preset,\nsuch as owl:first-numbers,fox:teens"},
    {nullptr, "config", 0, "FILE", "a file", nullptr,
     nullptr, nullptr, nullptr, kActionConfig,
     "read the settings in FILE too, over the system's\nand the user's files"},
    {nullptr, "preset", 0, "NAME", "a preset's name", nullptr,
     nullptr, nullptr, nullptr, kActionPreset,
     "read a shipped set of settings: first-numbers, teens,\ncalm or switch"},
    {nullptr, "set", 0, "KEY=VALUE", "a setting (KEY=VALUE)", nullptr,
     nullptr, nullptr, nullptr, kActionSet,
     "set any setting over every file, such as\n--set counting.numbers=1-10"},
    {nullptr, "show-config", 0, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, kActionShowConfig,
     "show each setting, its value and where it came\nfrom, and exit"},
    {nullptr, "check-config", 0, "FILE", "a file", nullptr,
     nullptr, nullptr, nullptr, kActionCheckConfig,
     "check the settings file FILE, show each problem\nwith its line, and exit"},
    {nullptr, "help", 'h', nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, kActionHelp,
     "show this help and exit"},
    {nullptr, "version", 0, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, kActionVersion,
     "show the version and exit"},
};

// Where --help's texts begin, and how far an option may reach to have its
// text on the same line.
constexpr std::size_t kHelpColumn = 21;

}  // namespace

bool ReadYesNo(const std::string& value, bool& yes, std::string& problem) {
  const std::string word = Lower(value);
  for (const char* on : {"yes", "on", "true", "1"})
    if (word == on) {
      yes = true;
      return true;
    }
  for (const char* off : {"no", "off", "false", "0"})
    if (word == off) {
      yes = false;
      return true;
    }
  problem = Quoted(value) + " is neither yes nor no (yes, no, on, off, true, false, 1, 0)";
  return false;
}

bool ReadWholeNumber(const std::string& value, int low, int high, int& number, std::string& problem) {
  const std::string word = Trimmed(value);
  int read = 0;
  bool good = !word.empty() && word.size() <= 6;
  for (char c : word) {
    good = good && c >= '0' && c <= '9';
    if (good) read = read * 10 + (c - '0');
  }
  if (!good || read < low || read > high) {
    problem = Quoted(value) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  number = read;
  return true;
}

bool NarrowedRange(NumberRange level, NumberRange shown, NumberRange setting, NumberRange& range) {
  const NumberRange drawn = {std::max(level.low, setting.low), std::min(level.high, setting.high)};
  const NumberRange showable = {std::max(shown.low, setting.low), std::min(shown.high, setting.high)};
  range = drawn.low <= drawn.high ? drawn : showable.low <= showable.high ? showable : level;
  return range.low <= range.high && (drawn.low <= drawn.high || showable.low <= showable.high);
}

const std::vector<SettingRow>& SettingRows() { return kRows; }

const SettingRow* FindSetting(const std::string& key) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && key == row.key) return &row;
  return nullptr;
}

const SettingRow* FindPageParameter(const std::string& name) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && row.parameter != nullptr && (name == row.parameter || name == row.key))
      return &row;
  return nullptr;
}

Settings DefaultSettings() {
  Settings settings;
  std::string problem;
  for (const SettingRow& row : kRows)
    if (row.read != nullptr) row.read(row.defaultValue, settings, problem);
  return settings;
}

ScanSettings ScanSettingsOf(const Settings& settings) {
  return {.mode = settings.scan,
          .seconds = settings.scanTime,
          .accept = settings.scanAccept,
          .delay = settings.scanDelay,
          .tick = settings.scanTick,
          .keys = settings.scanKeys};
}

namespace {

// One entry of --help: its left column, then its text from kHelpColumn on.
std::string HelpEntry(std::string left, std::string help) {
  const std::string languages = "{languages}";
  if (std::size_t at = help.find(languages); at != std::string::npos)
    help.replace(at, languages.size(), WrappedLanguageCodes(78 - static_cast<int>(kHelpColumn), ""));
  // An entry too long for its column has its text on the lines below.
  if (left.size() + 2 > kHelpColumn) left += "\n" + std::string(kHelpColumn, ' ');
  left.resize(std::max(left.size(), kHelpColumn), ' ');
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kHelpColumn + 1)
    help.insert(at + 1, std::string(kHelpColumn, ' '));
  return left + help + "\n";
}

}  // namespace

std::string OptionHelpText() {
  std::string text;
  for (const SettingRow& row : kRows) {
    if (row.option == nullptr) continue;
    std::string left = row.shortOption != 0 ? std::string("  -") + row.shortOption + ", " : "      ";
    left += std::string("--") + row.option;
    if (row.valueOptional) {
      left += std::string("[=") + row.argument + "]";
    } else if (row.argument != nullptr) {
      // A word in capitals stands for the value, a list of words names them.
      left += std::string(std::isupper(static_cast<unsigned char>(row.argument[0])) ? " " : "=") + row.argument;
    }
    text += HelpEntry(left, row.help);
  }
  return text;
}

std::string KeyHelpText() {
  std::string text;
  for (const SettingRow& row : kRows) {
    if (row.key == nullptr || row.option != nullptr) continue;
    text += HelpEntry(std::string("  ") + row.key, std::string(row.help) + " [" + row.defaultValue + "]");
  }
  return text;
}
