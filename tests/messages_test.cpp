// Text from outside repeated in messages: control characters and bad bytes
// escaped, long arguments cut, so that one message stays one line that
// cannot work the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/layers.h"
#include "settings/settings.h"
#include "toolkit/printable.h"

TEST(Messages, PrintableEscapesControlsAndBadBytesAndCutsLongText) {
  struct Case {
    std::string text, printable;
  };
  const Case kCases[] = {
      // Text ................................ As a message repeats it
      {"nl",                                    "nl"},
      {"nl\n",                                  "nl\\n"},
      {"--\x1b[2J",                             "--\\e[2J"},
      {"a\tb\rc\\d",                            "a\\tb\\rc\\\\d"},
      {"\x7f\x01",                              "\\x7F\\x01"},
      {"\xc2\x9b" "31m",                        "\\xC2\\x9B31m"},          // C1's CSI, in UTF-8
      {"caf\xc3\xa9 \xe2\x82\xac",              "caf\xc3\xa9 \xe2\x82\xac"},  // letters of any script stay
      {"\xff\xc3",                              "\\xFF\\xC3"},             // not UTF-8
      {std::string(80, 'x'),                    std::string(80, 'x')},
      {std::string(81, 'x'),                    std::string(80, 'x') + "..."},
      {std::string(79, 'x') + "\n\n",           std::string(79, 'x') + "\\n..."},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.printable, Printable(c.text)) << c.printable;
}

TEST(Messages, ABadCommandLineRepeatsItsArgumentAsOneSafeLine) {
  const std::vector<std::vector<std::string>> kCommandLines = {
      {"--lang", "nl\n"},
      {"--\x1b[2J"},
      {"now\x1b]0;title\x07"},
      {std::string(128 * 1024, 'a')},
      {"--" + std::string(128 * 1024, 'b')},
      {"--lang=" + std::string(128 * 1024, 'c')},
  };
  for (const std::vector<std::string>& words : kCommandLines) {
    Options options;
    std::string problem;
    EXPECT_FALSE(ParseOptions(words, options, problem));
    EXPECT_LT(problem.size(), 160u) << problem;
    for (char c : problem) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << problem;
  }
}

namespace {

// A message line as a terminal gets it: no control byte, and short whatever
// it repeats.
void ExpectOneSafeLine(const std::string& line, const std::string& how) {
  EXPECT_LT(line.size(), 300u) << how << ": " << line.substr(0, 300);
  for (char c : line) ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << how << ": " << line;
}

// A value no setting takes, that would clear the screen, and 100 KB long.
const std::string kHostile = "\x1b[2J\x1b]0;owned\x07" + std::string(100 * 1024, 'x') + "\n";

}  // namespace

// Every option and every settings key given a hostile value, by every way a
// value comes in: each line that repeats it is one safe line.
TEST(Messages, EveryOptionAndKeyRepeatsAHostileValueAsOneSafeLine) {
  const std::string scratch = ::testing::TempDir() + "molo-hostile-values.conf";
  for (const SettingRow& row : SettingRows()) {
    std::vector<std::vector<std::string>> commandLines;
    if (row.key != nullptr) commandLines.push_back({"--set", row.key + std::string("=") + kHostile});
    if (row.option != nullptr && row.argument != nullptr)
      commandLines.push_back({std::string("--") + row.option + "=" + kHostile});
    for (const std::vector<std::string>& words : commandLines) {
      const std::string how = words[0] + " " + (row.key != nullptr ? row.key : row.option);
      Options options;
      std::string problem;
      if (!ParseOptions(words, options, problem)) {
        ExpectOneSafeLine(problem, how);
        continue;
      }
      // What the words alone take (a folder's name, a file's) is checked,
      // and shown, further on.
      Settings settings;
      SettingsReport report;
      if (!ChooseSettings(options, SettingsPlaces{}, settings, report, problem)) {
        ExpectOneSafeLine(problem, how);
        continue;
      }
      for (const std::string& line : report.problems) ExpectOneSafeLine(line, how);
      if (!CheckOptions(settings, problem)) ExpectOneSafeLine(problem, how);
      std::size_t from = 0;
      const std::string shown = ShowConfigText(report);
      for (std::size_t end; (end = shown.find('\n', from)) != std::string::npos; from = end + 1)
        ExpectOneSafeLine(shown.substr(from, end - from), how + " shown");
    }
    // In a file, under a name that no row has as well as under its own.
    if (row.key == nullptr) continue;
    const std::string key = row.key;
    const std::string lines = key + " = '" + std::string(150, 'q') + "'\n" + key + "x = 1\n";
    std::ofstream(scratch, std::ios::binary) << lines;
    std::vector<std::string> problems;
    CheckSettingsFile(scratch, problems);
    for (const std::string& line : problems) ExpectOneSafeLine(line, "file " + key);
  }
  // A file's name is repeated as safely as its values.
  std::vector<std::string> problems;
  EXPECT_FALSE(CheckSettingsFile(::testing::TempDir() + "\x1b[2J" + std::string(500, 'n'), problems));
  ASSERT_EQ(1u, problems.size());
  ExpectOneSafeLine(problems[0], "a missing file's name");
}
