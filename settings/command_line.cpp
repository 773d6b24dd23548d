// The command line (see command_line.h): glibc's getopt_long over a copy of the
// words, with the options of the settings table and MOLO's own one-line
// messages instead of getopt's.
#include "settings/command_line.h"

#include <getopt.h>

#include "platform/platform.h"
#include "settings/advice.h"
#include "settings/help_text.h"
#include "toolkit/datafiles.h"
#include "toolkit/printable.h"

#ifndef MOLO_VERSION
#define MOLO_VERSION "unknown"
#endif

namespace {

// getopt_long gives an option's row as this plus the row's index.
constexpr int kFirstRow = 256;

// The option of a row as the messages name it, in full whatever
// abbreviation was written.
std::string OptionName(const SettingRow& row) { return std::string("--") + row.option; }

// The problem of an option given no value, or an empty one.
std::string NeedsValue(const SettingRow& row) { return "option '" + OptionName(row) + "' needs " + row.needs; }

// An unknown long option as the user wrote it: the word getopt just read, up
// to any "=value".
std::string WrittenOption(const char* word) {
  std::string written = word;
  return Quoted(written.substr(0, written.find('=')));
}

// The row of the value getopt gave for an option, or of a short option's
// letter; null for none.
const SettingRow* RowOf(int value) {
  const std::vector<SettingRow>& rows = SettingRows();
  if (value >= kFirstRow && value < kFirstRow + static_cast<int>(rows.size())) return &rows[value - kFirstRow];
  for (const SettingRow& row : rows)
    if (row.option != nullptr && row.shortOption != 0 && row.shortOption == value) return &row;
  return nullptr;
}

// getopt_long's tables, made from the settings table: the long options and
// the short letters, with a leading ':' so that a missing value comes back
// as ':' rather than '?'.
void MakeOptionTables(std::vector<option>& longOptions, std::string& shortOptions) {
  const std::vector<SettingRow>& rows = SettingRows();
  // Assigned, not set from a literal: g++ 12's optimiser warns wrongly
  // (-Wrestrict) about the literal's copy.
  shortOptions.assign(1, ':');
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingRow& row = rows[i];
    if (row.option == nullptr) continue;
    const int has = row.valueOptional ? optional_argument : row.argument != nullptr ? required_argument : no_argument;
    longOptions.push_back({row.option, has, nullptr, kFirstRow + static_cast<int>(i)});
    if (row.shortOption != 0)
      shortOptions += std::string(1, row.shortOption) + (has == required_argument ? ":" : has == optional_argument ? "::" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
}

// --set KEY=VALUE: any setting by its key.
bool TakeSet(const std::string& text, Options& options, std::string& problem) {
  const std::size_t equals = text.find('=');
  const std::string key = text.substr(0, equals);
  const SettingRow* row = FindSetting(key);
  if (equals == std::string::npos || key.empty()) {
    problem = "option '--set' needs a setting (KEY=VALUE), not " + Quoted(text);
    return false;
  }
  if (row == nullptr) {
    problem = "--set: " + UnknownKeyProblem(key);
    return false;
  }
  const std::string value = text.substr(equals + 1);
  std::string why;
  if (!row->read(value, options.settings, why)) {
    problem = "--set " + Printable(key) + ": " + why;
    return false;
  }
  options.given.push_back({key, value, "--set"});
  return true;
}

// Takes one option of a row: its action, or its value into the settings.
bool TakeOption(const SettingRow& row, const char* value, const char* word, Options& options, std::string& problem) {
  switch (row.action) {
    case kActionNone: break;
    case kActionHelp: options.help = true; return true;
    case kActionVersion: options.version = true; return true;
    case kActionConfig: options.configFile = value; return true;
    case kActionPreset: options.preset = value; return true;
    case kActionSet: return TakeSet(value, options, problem);
    case kActionShowConfig: options.showConfig = true; return true;
    case kActionCheckConfig: options.checkConfig = value; return true;
  }
  const SettingRow& setting = *FindSetting(row.key);
  const std::string given = row.argument != nullptr && value != nullptr ? value : row.sets;
  if (!setting.read(given, options.settings, problem)) return false;
  // A short option's word is "-w" or a cluster ("-fw"); anything else was
  // the long option or its value.
  const bool shortForm = word[0] == '-' && word[1] != '-' && row.shortOption != 0;
  options.given.push_back({row.key, given, shortForm ? std::string("-") + row.shortOption : OptionName(row)});
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& problem) {
  options = Options{};
  options.settings = DefaultSettings();
  problem.clear();
  std::vector<option> longOptions;
  std::string shortOptions;
  MakeOptionTables(longOptions, shortOptions);
  // getopt_long may reorder what it is given, so it works on copies; the
  // first word stands for the program's name.
  std::vector<std::string> copies = {"molo"};
  copies.insert(copies.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  // optind 0 starts glibc's scan afresh, so the parser can run more than once.
  optind = 0;
  opterr = 0;
  for (;;) {
    int index = -1;
    int value = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), &index);
    if (value == -1) break;
    const char* word = argv[optind - 1];
    const SettingRow* known = RowOf(value);
    if (value == ':') {
      // getopt gives the option's own value in optopt.
      known = RowOf(optopt);
      problem = known != nullptr ? NeedsValue(*known) : "option " + WrittenOption(word) + " needs a value";
      return false;
    }
    if (known == nullptr) {
      // An unknown option, an ambiguous abbreviation, or a value given to
      // an option that takes none ("--kiosk=yes").
      known = RowOf(optopt);
      if (known != nullptr)
        problem = "option '" + OptionName(*known) + "' takes no value";
      else if (optopt != 0)
        problem = "unknown option " + Quoted(std::string("-") + static_cast<char>(optopt));
      else
        problem = "unknown option " + WrittenOption(word);
      return false;
    }
    // An empty value ("--data=", or "" as the next word) is a missing one.
    if (known->argument != nullptr && !known->valueOptional && optarg != nullptr && *optarg == '\0') {
      problem = NeedsValue(*known);
      return false;
    }
    if (!TakeOption(*known, optarg, word, options, problem)) return false;
  }
  if (optind < argc) {
    problem = "unexpected argument " + Quoted(argv[optind]);
    return false;
  }
  return true;
}

bool CheckOptions(Settings& settings, std::string& problem) {
  problem.clear();
  if (settings.dataFolder.empty()) return true;
  if (!platform::IsFolder(settings.dataFolder)) {
    problem = "not a folder: " + Quoted(settings.dataFolder) + " (given with --data)";
    return false;
  }
  settings.dataFolder = platform::AbsolutePath(settings.dataFolder);
  return true;
}

std::string UsageText() {
  return "Usage: molo [OPTION]...\n"
         "MOLO, a learning game for young children: counting, numerals, number\n"
         "words, tens and ones and the number line.\n"
         "\n" +
         OptionHelpText() +
         "\n"
         "Settings without an option of their own, for --set KEY=VALUE and the\n"
         "settings files (/etc/molo/molo.conf, ~/.config/molo/molo.conf), with\n"
         "their defaults in brackets:\n" +
         KeyHelpText() +
         "\n"
         "Tab, Shift+Tab and the arrow keys move the focus and Space chooses, in\n"
         "every screen; Esc leaves an activity.\n"
         "Alt+Enter or F11 switches between full screen and a window.\n"
         "See molo(6) for the keys and the folders searched.\n";
}

std::string VersionText() { return std::string("molo ") + MOLO_VERSION + "\n"; }
