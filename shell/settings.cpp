// The table of settings (see settings.h): each row and the readers that
// check and take its values.
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "shell/language.h"
#include "toolkit/printable.h"

namespace {

// --- Readers -------------------------------------------------------------------

std::string Lower(const std::string& text) {
  std::string lower = text;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which the bytes of a non-ASCII character become where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A yes or no as a settings file may write it: yes/no, on/off, true/false, 1/0.
bool ReadYesNo(const std::string& value, bool& yes, std::string& problem) {
  // Compared in lower case, so "YES" and "On" count too. The caller's yes is written only on a
  // match, so a refused value leaves the setting as it was.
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
  // Built a piece at a time: g++ 12 wrongly warns about "'" + a string.
  problem = Printable(value);
  problem.insert(0, 1, '\'');
  problem += "' is neither yes nor no (yes, no, on, off, true, false, 1, 0)";
  return false;
}

// The two screen options meet here: each row hands over its own word, "window" or "fullscreen", as
// the value. "usual" has no option of its own and is the setting's default. A refused value leaves
// settings.screen unchanged.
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
  problem = "unknown screen '" + Printable(value) + "' (known: usual, window, fullscreen)";
  return false;
}

// Takes any text and cannot fail, hence the unnamed problem. Whether the folder exists is found
// out later, in CheckOptions, so that reading the words touches no files.
bool ReadDataFolder(const std::string& value, Settings& settings, std::string&) {
  settings.dataFolder = value;
  return true;
}

// The yes/no settings each have a thin reader like this one, which picks the member to fill, so
// that every row can hold a reader of the same signature.
bool ReadKiosk(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.kiosk, problem);
}

bool ReadLanguage(const std::string& value, Settings& settings, std::string& problem) {
  // "auto": the user's own languages, as when nothing is set.
  if (Lower(value) == "auto") {
    settings.language.clear();
    return true;
  }
  // Only "auto" is matched in any case; a language code is checked and stored as it was written.
  if (!IsKnownLanguage(value)) {
    problem = UnknownLanguageMessage(Printable(value));
    return false;
  }
  settings.language = value;
  return true;
}

// A yes means the voice is on. The option --no-voice turns it off because its row passes "off"
// here, not because the reader reverses anything.
bool ReadVoice(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.voice, problem);
}

// A bare --scan arrives as "on", from the row's sets, and --scan=step as "step". This list is its
// own and not ReadYesNo's: "true" and "false" are refused here.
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
  problem = "unknown scan '" + value + "' (known: off, on or 1 for one switch, step for two)";
  return false;
}

bool ReadScanTime(const std::string& value, Settings& settings, std::string& problem) {
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  // strtod leaves end at the first character it could not use, so "3s" is refused at the "s",
  // while "2.5" is read to its end. The range is written as a negated "inside" test because strtod
  // also reads "nan": every comparison with that is false, so it is refused, where "below or
  // above" would let it through.
  if (value.empty() || *end != '\0' || !(seconds >= kScanTimeMin && seconds <= kScanTimeMax)) {
    problem = "scan time '" + value + "' is not a number of seconds from 0.5 to 10";
    return false;
  }
  settings.scanTime = seconds;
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
  problem = "unknown flash '" + value + "' (known: full, border, off)";
  return false;
}

bool ReadBigPointer(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.bigPointer, problem);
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
     nullptr, "no", ReadKiosk, kActionNone,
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
    {"symbols", "symbols", 0, nullptr, nullptr, "yes",
     "symbols", "no", ReadSymbols, kActionNone,
     "a tick or a cross with each answer"},
    {"flash", "flash", 0, "full|border|off", "full, border or off", nullptr,
     "flash", "full", ReadFlash, kActionNone,
     "answers flash the background, the edge\nor nothing (with the tick and the cross)"},
    {"big-pointer", "big-pointer", 0, nullptr, nullptr, "yes",
     "big-pointer", "no", ReadBigPointer, kActionNone,
     "the pointer twice as big"},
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

// The option parser numbers its long options by a row's index here and looks the row up again by
// that number, so both must see the same rows in the same order.
const std::vector<SettingRow>& SettingRows() { return kRows; }

// Several rows may share a key, and the first one wins, so that one must carry the reader. For -f
// the key "screen" finds the window row, whose ReadScreen then gets "fullscreen"; the fullscreen
// row's own reader is null.
const SettingRow* FindSetting(const std::string& key) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && key == row.key) return &row;
  return nullptr;
}

// A setting can be reached from the page address only if its row has a parameter name; then its
// key works as well, so both "lang" and "language" find the language row. Screen, data and kiosk
// have none and give null.
const SettingRow* FindPageParameter(const std::string& name) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && row.parameter != nullptr && (name == row.parameter || name == row.key))
      return &row;
  return nullptr;
}

Settings DefaultSettings() {
  Settings settings;
  std::string problem;
  // Defaults go through the same readers as given values. A row with a reader therefore needs a
  // default that is not null, and one its reader accepts, since the problem text is dropped here.
  for (const SettingRow& row : kRows)
    if (row.read != nullptr) row.read(row.defaultValue, settings, problem);
  return settings;
}

std::string OptionHelpText() {
  std::string text;
  for (const SettingRow& row : kRows) {
    if (row.option == nullptr) continue;
    // Both forms are six characters wide, so the long options line up with or without a short
    // letter.
    std::string left = row.shortOption != 0 ? std::string("  -") + row.shortOption + ", " : "      ";
    left += std::string("--") + row.option;
    // Tested before the plain argument, since such a row has an argument too. The brackets show
    // that the value must be joined with "=": in "--scan step" getopt_long takes "step" as a
    // separate word.
    if (row.valueOptional) {
      left += std::string("[=") + row.argument + "]";
    } else if (row.argument != nullptr) {
      // A word in capitals stands for the value, a list of words names them.
      left += std::string(std::isupper(static_cast<unsigned char>(row.argument[0])) ? " " : "=") + row.argument;
    }
    std::string help = row.help;
    const std::string languages = "{languages}";
    if (std::size_t at = help.find(languages); at != std::string::npos)
      help.replace(at, languages.size(), WrappedLanguageCodes(78 - static_cast<int>(kHelpColumn), ""));
    // An option too long for its column has its text on the lines below.
    if (left.size() + 2 > kHelpColumn) left += "\n" + std::string(kHelpColumn, ' ');
    // Pads a short option to the column; the max keeps a longer one, already broken onto a new
    // line, from being cut.
    left.resize(std::max(left.size(), kHelpColumn), ' ');
    // Indents the help's further lines, after the language codes are in, so that line breaks among
    // them are indented too. Each step skips the break and the 21 blanks just inserted.
    for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kHelpColumn + 1)
      help.insert(at + 1, std::string(kHelpColumn, ' '));
    text += left + help + "\n";
  }
  return text;
}
