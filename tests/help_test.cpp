// The help viewer: reading "help.txt", which page is shown and how the page
// number is lowered, the panel's lines and label, the screen put back after
// the key, and the F1 hook around it during an activity.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "language/languages.h"
#include "language/texts.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/pointer.h"
#include "toolkit/shaped.h"

namespace {

// A screen with something of every colour under the panel.
void BusyScreen() {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) SetPixel(x, y, (x * 7 + y * 3 + x * y) % 16);
}

}  // namespace

// Runs in a folder of its own, where each test writes its "help.txt".
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    char folder[] = "/tmp/molo-help-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    folder_ = folder;
    std::filesystem::current_path(folder_);
    FreshScreen();
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    std::filesystem::remove_all(folder_);
  }
  void WriteHelp(const std::string& text) {
    std::ofstream("help.txt", std::ios::binary) << text;
  }

 private:
  std::filesystem::path before_, folder_;
};

TEST_F(Help, ReadsLinesEndedByCrLfOrLfAndKeepsFifty) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\r\nthree", {"one", "two", "three"}},
      {"\r\n\r\nthird\r\n", {"", "", "third"}},
      {"", {}},
      {"  spaced  line \r\n", {"  spaced  line "}},
  };
  for (const Case& c : kCases) {
    WriteHelp(c.text);
    // Lines of an earlier text do not linger.
    state.helpLines.fill("old");
    LoadHelpText();
    ASSERT_EQ(static_cast<int>(c.lines.size()), state.helpLineCount);
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.lines[i], state.helpLines[i]);
    for (std::size_t i = c.lines.size(); i < state.helpLines.size(); ++i) EXPECT_EQ("", state.helpLines[i]);
  }
  WriteHelp(MarkedLines(70));
  LoadHelpText();
  EXPECT_EQ(50, state.helpLineCount);
  EXPECT_EQ(std::string(50, '#'), state.helpLines[49]);
}

TEST_F(Help, MissingTextStopsTheProgram) {
  try {
    LoadHelpText();
    FAIL() << "read a help text that is not there";
  } catch (const headless::FatalError& error) {
    EXPECT_NE(std::string::npos, error.message.find("File not found")) << error.message;
  }
}

TEST_F(Help, ShowsTheLastWholePageAndLowersThePageNumber) {
  struct Case {
    int lines, page, shownPage;
  };
  constexpr Case kCases[] = {
      // Lines  Page asked  Page shown
      {30, 4, 4},
      {30, 6, 6},
      {22, 6, 4},
      {22, 4, 4},
      {12, 2, 2},
      {12, 5, 2},
      {50, 6, 6},
      // Less than one page: page 1, with blank lines for what is missing.
      {3, 1, 1},
      {3, 5, 1},
      {0, 2, 1},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    WriteHelp(MarkedLines(c.lines));
    LoadHelpText();
    int page = c.page;
    // No key: the page stays up and can be looked at.
    EXPECT_FALSE(RunScript([&] { ShowHelpPage(page); }));
    EXPECT_EQ(c.shownPage, page) << c.lines << " lines, page " << c.page;
    for (int k = 0; k < 5; ++k) {
      int line = 5 * (c.shownPage - 1) + 1 + k;
      int expected = line <= c.lines ? line : 0;
      EXPECT_EQ(expected, InkedCells(13 + k)) << c.lines << " lines, page " << c.page << ", row " << 13 + k;
    }
  }
}

TEST_F(Help, PanelFramesTheLinesAndLabelsTheFifthWithEnter) {
  std::string text = MarkedLines(4) + std::string(50, '#') + "\r\n";
  WriteHelp(text);
  LoadHelpText();
  int page = 1;
  EXPECT_FALSE(RunScript([&] { ShowHelpPage(page); }));
  SaveShot("help-page-marks");
  EXPECT_EQ(13, headless::Pixel(110, 185));
  EXPECT_EQ(13, headless::Pixel(530, 275));
  EXPECT_EQ(14, headless::Pixel(111, 186));
  EXPECT_EQ(14, headless::Pixel(529, 274));
  EXPECT_EQ(0, headless::Pixel(112, 187));
  EXPECT_EQ(0, headless::Pixel(528, 273));
  // "<ENTER>" in red over characters 44 to 50 of the fifth line (columns 59 to 65).
  EXPECT_EQ(43, InkedCells(17));
  for (int column = 59; column <= 65; ++column) {
    bool red = false;
    for (int y = 256; y < 272; ++y)
      for (int x = 8 * (column - 1); x < 8 * column; ++x) red |= headless::Pixel(x, y) == 4;
    EXPECT_TRUE(red) << column;
  }
}

TEST_F(Help, AnyKeyOrATapClosesThePageAndTheScreenComesBackExactly) {
  // A line too long for the panel is cut at its edge, so nothing is left
  // outside it either.
  WriteHelp(MarkedLines(4) + std::string(70, '#') + "\r\n" + MarkedLines(5));
  LoadHelpText();
  struct Case {
    std::string key;  // empty: a click with these buttons instead
    int buttons;
  };
  const Case kCases[] = {
      {"x", 0}, {kKeyEsc, 0}, {"7", 0}, {kKeyF1, 0},
      {"", platform::kButtonLeft},   // a tap on the page
      {"", platform::kButtonRight},  // any button, anywhere
  };
  for (const Case& c : kCases) {
    BusyScreen();
    std::vector<int> before = ScreenPixels();
    if (c.key.empty()) {
      headless::QueueClick(300, 230, c.buttons);
    } else {
      headless::QueueKey(c.key);
    }
    headless::QueueKey("q");
    int page = 1;
    ASSERT_TRUE(RunScript([&] { ShowHelpPage(page); }));
    EXPECT_EQ(before, ScreenPixels());
    // The closing key or click is taken; the next key is still to come, and
    // the click is not left for the activity.
    std::string next;
    int clicks = 0;
    ASSERT_TRUE(RunScript([&] {
      while ((next = PollKey()).empty()) {
        int left, middle, right, x, y;
        ReadPointer(left, middle, right, x, y);
        clicks += left + right;
      }
    }));
    EXPECT_EQ("q", next);
    EXPECT_EQ(0, clicks);
  }
}

TEST_F(Help, HelpKeyOrATapOnTheHintDuringAnActivityShowsItsPageAndKeepsThePointerAsItWas) {
  WriteHelp(MarkedLines(22));
  LoadHelpText();
  RegisterHelpKeyHook(HelpKeyHook);
  ArmHelpKeyHook(true);
  struct Case {
    bool shown;      // the pointer before
    bool tapOpens;   // a tap on "F1=Help" (row 29, columns 2 to 8) opens it, else F1
    bool tapCloses;  // a tap closes it, else Enter
  };
  const Case kCases[] = {
      {true, false, true}, {false, false, true}, {true, true, false}, {false, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.tapOpens) + std::to_string(c.tapCloses));
    // A reset pointer is hidden.
    ResetPointer();
    if (c.shown) SetPointerVisible(1);
    state.currentMenuChoice = 6;
    DrawTitleBanner();
    std::vector<int> before = ScreenPixels();
    if (c.tapOpens) {
      headless::QueueClick(62, 455);
    } else {
      headless::QueueKey(kKeyF1);
    }
    if (c.tapCloses) {
      headless::QueueClick(200, 200);
    } else {
      headless::QueueKey(kKeyEnter);
    }
    headless::QueueKey("a");
    // The activity polls its keys: what opens and closes the page never
    // reaches it.
    std::string seen;
    int clicks = 0;
    ASSERT_TRUE(RunScript([&] {
      while ((seen = PollKey()).empty()) {
        int left, middle, right, x, y;
        ReadPointer(left, middle, right, x, y);
        clicks += left;
      }
    }));
    EXPECT_EQ("a", seen);
    EXPECT_EQ(0, clicks);
    EXPECT_EQ(4, state.currentMenuChoice);
    EXPECT_EQ(before, ScreenPixels());
    EXPECT_EQ(c.shown, platform::MouseIsShown());
  }
}

// The hint's cells answer a tap, whatever the translation's length; a tap
// beside them, a right press on them, or any tap while the hook is disarmed
// (in the menu) is the screen's as before.
TEST_F(Help, TheHintAnswersATapOnItsOwnCells) {
  WriteHelp(MarkedLines(22));
  LoadHelpText();
  RegisterHelpKeyHook(HelpKeyHook);
  struct Case {
    int x, y, buttons;
    int hintCells;  // a hint of this many cells at row 29, column 2
    bool armed;
    bool opens;
  };
  const Case kCases[] = {
      // x    y  buttons                 cells armed opens
      {8, 448, platform::kButtonLeft, 7, true, true},     // its first cell's corner
      {63, 463, platform::kButtonLeft, 7, true, true},    // its last cell's corner
      {64, 455, platform::kButtonLeft, 7, true, false},   // the cell after it
      {7, 455, platform::kButtonLeft, 7, true, false},    // the cell before it
      {30, 447, platform::kButtonLeft, 7, true, false},   // above it
      {151, 455, platform::kButtonLeft, 18, true, true},  // a long translation's 18th cell
      {152, 455, platform::kButtonLeft, 18, true, false},
      {30, 455, platform::kButtonRight, 7, true, false},  // the right button
      {30, 455, platform::kButtonLeft, 7, false, false},  // disarmed
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " cells " + std::to_string(c.hintCells));
    ArmHelpKeyHook(c.armed);
    ClearScreen();
    PrintAt(29, 2, std::string(c.hintCells, 'H'));
    SetHelpHintBox(8, 448, 8 + 8 * c.hintCells - 1, 463);
    headless::ClearSpeeches();
    headless::QueueClick(c.x, c.y, c.buttons);
    // "a" closes an open page, and the activity then waits for "b".
    headless::QueueKey("a");
    if (c.opens) headless::QueueKey("b");
    bool clicked = false;
    ASSERT_TRUE(RunScript([&] {
      while (PollKey().empty()) {
        int left, middle, right, x, y;
        ReadPointer(left, middle, right, x, y);
        clicked |= left || right;
      }
    }));
    // The page was read aloud when it showed.
    EXPECT_EQ(c.opens, !headless::Speeches().empty());
    EXPECT_NE(c.opens, clicked);
  }
  ArmHelpKeyHook(false);
}

namespace {

// The page the fit test expects on the panel, checked when the viewer
// waits for its key: its lines and label where its panel puts them, the
// panel's frame, then the screen under it put back once it is closed.
std::vector<std::string> expectedLines;
std::string expectedLabel;
HelpPanel expectedPanel;
std::string shotName;
bool pageChecked = false;

void CheckShownPageThenClose() {
  if (pageChecked) return;
  pageChecked = true;
  SaveShot(shotName);
  const HelpPanel& p = expectedPanel;
  EXPECT_EQ(13, headless::Pixel(p.left, p.top));
  EXPECT_EQ(13, headless::Pixel(p.right, p.bottom));
  EXPECT_EQ(14, headless::Pixel(p.left + 1, p.top + 1));
  EXPECT_EQ(14, headless::Pixel(p.right - 1, p.bottom - 1));
  // Right to left, each line ends at the panel's last column and the label
  // starts one cell from its first, a blank cell between it and the last line.
  const bool rightToLeft = LanguageIsRightToLeft(CurrentLanguage()) && CurrentLanguage() != 0;
  const int lastColumn = p.firstColumn + p.width - 1;
  for (std::size_t k = 0; k < expectedLines.size(); ++k) {
    const int column = rightToLeft ? lastColumn + 1 - TextCells(expectedLines[k]) : p.firstColumn;
    EXPECT_TRUE(TextShown(p.firstRow + static_cast<int>(k), column, expectedLines[k], 13))
        << "line " << k + 1 << ": " << expectedLines[k];
  }
  const int labelRow = p.firstRow + p.lineCount - 1;
  const int labelColumn = rightToLeft ? p.firstColumn + 1 : p.firstColumn + p.width - 1 - TextCells(expectedLabel);
  EXPECT_TRUE(TextShown(labelRow, labelColumn, expectedLabel, 4)) << expectedLabel;
  const int blankColumn = rightToLeft ? labelColumn + TextCells(expectedLabel) : labelColumn - 1;
  EXPECT_TRUE(TextShown(labelRow, blankColumn, " ", 4)) << expectedLines.back();
  headless::QueueKey("a");
}

}  // namespace

TEST(HelpPanel, APageThatFitsGetsTodaysPanelALongerOneGrowsCentred) {
  struct Case {
    int widest, last, count, label;
    HelpPanel expected;
  };
  const Case kCases[] = {
      // Widest  Last  Lines  Label   Left  Top  Right  Bottom  Row  Column  Width  Lines
      {51, 42, 5, 7, {110, 185, 530, 275, 13, 16, 51, 5}},   // English's largest: today's panel
      {40, 30, 3, 12, {110, 185, 530, 275, 13, 16, 51, 5}},  // fewer lines keep five
      {52, 10, 5, 7, {102, 185, 530, 275, 13, 15, 52, 5}},   // one cell more: on the left
      {53, 10, 5, 7, {102, 185, 538, 275, 13, 15, 53, 5}},
      {51, 43, 5, 7, {102, 185, 530, 275, 13, 15, 52, 5}},   // the last line and the label
      {51, 56, 6, 12, {30, 185, 602, 291, 13, 6, 70, 6}},    // the largest: 70 x 6
      {80, 70, 9, 12, {30, 185, 602, 291, 13, 6, 70, 6}},    // never larger
  };
  for (const Case& c : kCases) {
    std::vector<std::string> lines(c.count, "");
    lines[0] = std::string(c.widest, 'w');
    lines.back() = std::string(c.last, 'l');
    HelpPanel panel;
    HelpPanelFor(lines, c.label, panel);
    const HelpPanel& e = c.expected;
    EXPECT_EQ(std::vector<int>({e.left, e.top, e.right, e.bottom, e.firstRow, e.firstColumn, e.width, e.lineCount}),
              std::vector<int>({panel.left, panel.top, panel.right, panel.bottom, panel.firstRow, panel.firstColumn,
                                panel.width, panel.lineCount}))
        << c.widest << " " << c.last << " " << c.count << " " << c.label;
  }
}

TEST_F(Help, EveryPageOfEveryLanguageFitsItsPanelWholeAndTheScreenComesBack) {
  std::filesystem::copy_file(DataDir() + "/help.txt", "help.txt");
  for (int language = 0; language < LanguageCount(); ++language)
    for (int page = 1; page <= 6; ++page) {
      const std::string where = LanguageCode(language) + " page " + std::to_string(page);
      FreshScreen();
      // Something under the panel to be put back.
      for (int i = 0; i < 40; ++i) DrawLine(i * 3, 0, 639 - i * 5, 479, i % 16);
      std::vector<std::uint8_t> before(platform::Pixels(), platform::Pixels() + 640 * 480);
      LoadHelpText();
      ASSERT_EQ(30, state.helpLineCount);
      SetLanguage(language);
      // English shows the help text's lines; the others its translation,
      // found by the English page: up to six lines of up to 70 characters.
      std::string english, translated;
      for (int k = 0; k < 5; ++k) english += (k ? "\n" : "") + state.helpLines[5 * (page - 1) + k];
      bool found = Translate("help page", english, translated);
      EXPECT_EQ(language != 0, found) << where;
      std::vector<std::string> lines;
      for (std::size_t start = 0;;) {
        std::size_t end = translated.find('\n', start);
        lines.push_back(translated.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      expectedLabel = Tr("<ENTER>");
      EXPECT_LE(TextCells(expectedLabel), 12) << where;
      EXPECT_LE(lines.size(), 6u) << where;
      for (const std::string& line : lines) EXPECT_LE(TextCells(line), 70) << where << ": " << line;
      EXPECT_LE(TextCells(lines.back()) + TextCells(expectedLabel), 68) << where << ": " << lines.back();
      if (language == 0) {
        ASSERT_EQ(5u, lines.size());
        EXPECT_LE(TextCells(lines.back()) + TextCells(expectedLabel), 49) << where;
      }
      expectedLines = lines;
      HelpPanelFor(lines, TextCells(expectedLabel), expectedPanel);

      pageChecked = false;
      shotName = "help-" + LanguageCode(language) + "-" + std::to_string(page);
      headless::SetScriptSource(CheckShownPageThenClose);
      int shown = page;
      EXPECT_TRUE(RunScript([&] { ShowHelpPage(shown); })) << where;
      headless::SetScriptSource(nullptr);
      EXPECT_TRUE(pageChecked) << where;
      EXPECT_EQ(page, shown);
      EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::Pixels())) << where;
    }
}
