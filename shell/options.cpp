// The command line (see options.h): glibc's getopt_long over a copy of the
// words, with the options of the settings table and MOLO's own one-line
// messages instead of getopt's.
#include "shell/options.h"

#include <getopt.h>

#include <filesystem>
#include <system_error>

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
  return Printable(written.substr(0, written.find('=')));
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
    if (row.shortOption != 0) shortOptions += std::string(1, row.shortOption) + (has ? ":" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
}

// Takes one option of a row: its action, or its value into the settings.
bool TakeOption(const SettingRow& row, const char* value, const char* word, Options& options, std::string& problem) {
  if (row.action == kActionHelp) options.help = true;
  if (row.action == kActionVersion) options.version = true;
  if (row.key == nullptr) return true;
  const SettingRow& setting = *FindSetting(row.key);
  const std::string given = row.argument != nullptr && value != nullptr ? value : row.sets;
  if (!setting.read(given, options.settings, problem)) return false;
  std::string how = WrittenOption(word);
  if (how.rfind("--", 0) == 0) how = OptionName(row);
  options.given.push_back({row.key, given, how});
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
      problem = known != nullptr ? NeedsValue(*known) : "option '" + WrittenOption(word) + "' needs a value";
      return false;
    }
    if (known == nullptr) {
      // An unknown option, an ambiguous abbreviation, or a value given to
      // an option that takes none ("--kiosk=yes").
      known = RowOf(optopt);
      if (known != nullptr)
        problem = "option '" + OptionName(*known) + "' takes no value";
      else if (optopt != 0)
        problem = "unknown option '-" + Printable(std::string(1, static_cast<char>(optopt))) + "'";
      else
        problem = "unknown option '" + WrittenOption(word) + "'";
      return false;
    }
    // An empty value ("--data=", or "" as the next word) is a missing one.
    if (known->argument != nullptr && !known->valueOptional && *optarg == '\0') {
      problem = NeedsValue(*known);
      return false;
    }
    if (!TakeOption(*known, optarg, word, options, problem)) return false;
  }
  if (optind < argc) {
    problem = "unexpected argument '" + Printable(argv[optind]) + "'";
    return false;
  }
  return true;
}

bool CheckOptions(Settings& settings, std::string& problem) {
  problem.clear();
  if (settings.dataFolder.empty()) return true;
  std::error_code error;
  if (!std::filesystem::is_directory(settings.dataFolder, error)) {
    problem = "not a folder: '" + Printable(settings.dataFolder) + "' (given with --data)";
    return false;
  }
  settings.dataFolder = FolderInFull(settings.dataFolder);
  return true;
}

std::string UsageText() {
  return "Usage: molo [OPTION]...\n"
         "MOLO, a learning game for young children: counting, numerals, number\n"
         "words, tens and ones and the number line.\n"
         "\n" +
         OptionHelpText() +
         "\n"
         "Tab, Shift+Tab and the arrow keys move the focus and Space chooses, in\n"
         "every screen; Esc leaves an activity.\n"
         "Alt+Enter or F11 switches between full screen and a window.\n"
         "See molo(6) for the keys and the folders searched.\n";
}

std::string VersionText() { return std::string("molo ") + MOLO_VERSION + "\n"; }
