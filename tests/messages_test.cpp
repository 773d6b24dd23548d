// Text from outside repeated in messages: control characters and bad bytes
// escaped, long arguments cut, so that one message stays one line that
// cannot work the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/options.h"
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
  EXPECT_EQ(std::string(300, 'y'), Printable(std::string(300, 'y'), kPathCharactersMax));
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
