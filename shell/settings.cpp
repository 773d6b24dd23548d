// The table of settings (see settings.h): each row and the readers that
// check and take its values.
#include "shell/settings.h"

#include <algorithm>
#include <cctype>

#include "shell/language.h"
#include "toolkit/printable.h"

namespace {

// --- Readers -------------------------------------------------------------------

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A yes or no as a settings file may write it: yes/no, on/off, true/false, 1/0.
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
  // Built a piece at a time: g++ 12 wrongly warns about "'" + a string.
  problem = Printable(value);
  problem.insert(0, 1, '\'');
  problem += "' is neither yes nor no (yes, no, on, off, true, false, 1, 0)";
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
  problem = "unknown screen '" + Printable(value) + "' (known: usual, window, fullscreen)";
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
    problem = "unknown language '" + Printable(value) + "' (known: " + KnownLanguageCodes() + ")";
    return false;
  }
  settings.language = value;
  return true;
}

bool ReadVoice(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.voice, problem);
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
     "the game's language: {languages}"},
    {"voice", "no-voice", 0, nullptr, nullptr, "off",
     "voice", "on", ReadVoice, kActionNone,
     "start with the voice off"},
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

std::string OptionHelpText() {
  std::string text;
  for (const SettingRow& row : kRows) {
    if (row.option == nullptr) continue;
    std::string left = row.shortOption != 0 ? std::string("  -") + row.shortOption + ", " : "      ";
    left += std::string("--") + row.option;
    if (row.argument != nullptr) left += std::string(" ") + row.argument;
    std::string help = row.help;
    const std::string languages = "{languages}";
    if (std::size_t at = help.find(languages); at != std::string::npos)
      help.replace(at, languages.size(), KnownLanguageCodes());
    // An option too long for its column has its text on the lines below.
    if (left.size() + 2 > kHelpColumn) left += "\n" + std::string(kHelpColumn, ' ');
    left.resize(std::max(left.size(), kHelpColumn), ' ');
    for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kHelpColumn + 1)
      help.insert(at + 1, std::string(kHelpColumn, ' '));
    text += left + help + "\n";
  }
  return text;
}
