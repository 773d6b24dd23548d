// The picture menu: the value of typed numbers, the choice by keys and
// clicks, the star buttons, the hit tests and what is drawn.
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "access_support.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "test_support.h"
#include "toolkit/pointer.h"
#include "toolkit/speech.h"

// --- The typed number -----------------------------------------------------------

TEST(TypedNumber, ReadsSignDigitsFractionExponentAndBasesUpToTheFirstStranger) {
  const std::string up("\0H", 2);
  struct Case {
    std::string text;
    bool fits;
    int value;
  };
  const Case kCases[] = {
      // Text            Fits   Value
      {"3", true, 3},
      {"7", true, 7},
      {"0", true, 0},
      {"", true, 0},               // Enter alone
      {"-1", true, -1},
      {"+4", true, 4},
      {up + "3", true, 0},         // an arrow key first: no number
      {"1 2", true, 12},           // blanks count for nothing
      {" \t1\n2 ", true, 12},
      {"- 2", true, -2},
      {"2.5", true, 2},            // halves go to the even neighbour
      {"3.5", true, 4},
      {"-2.5", true, -2},
      {"5.6", true, 6},
      {".5", true, 0},
      {"4.", true, 4},
      {"1E3", true, 1000},
      {"1e3", true, 1000},
      {"25D-1", true, 2},
      {"1E+2", true, 100},
      {"2E", true, 2},             // an exponent letter without digits stops there
      {"&H1F", true, 31},
      {"&hff", true, 255},
      {"&O7", true, 7},
      {"&O78", true, 7},           // 8 is no octal digit
      {"&H", true, 0},
      {"&7", true, 0},
      {"12abc", true, 12},
      {"3-4", true, 3},
      {"1.2.3", true, 1},
      {"abc", true, 0},
      {"-", true, 0},
      {".", true, 0},
      {"32767", true, 32767},
      {"-32768", true, -32768},
      {"32767.5", false, 0},
      {"99999", false, 0},
      {"-32769", false, 0},
      {"&H8000", false, 0},
      {"1E9999", false, 0},
      {std::string(300, '9'), false, 0},
  };
  for (const Case& c : kCases) {
    int value = -99;
    EXPECT_EQ(c.fits, TypedNumberValue(c.text, value)) << "\"" << c.text << "\"";
    if (c.fits) {
      EXPECT_EQ(c.value, value) << "\"" << c.text << "\"";
    }
  }
}

// --- The menu ---------------------------------------------------------------------

namespace {

// Entry i's picture area starts at (x(i), y(i)).
int EntryX(int i) { return 140 + 120 * ((i - 1) % 3); }
int EntryY(int i) { return i <= 3 ? 70 : 190; }

}  // namespace

// Runs in the data folder, where the pictures are.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    ASSERT_EQ(0, chdir(DataDir().c_str()));
    FreshScreen();
    ResetPointer();
  }
  void TearDown() override { std::filesystem::current_path(before_); }

  // Runs the menu; true when it returned, with its value in choice.
  bool RunMenu(int& choice) {
    choice = 6;
    return RunScript([&] { ShowPictureMenu(choice); });
  }

 private:
  std::filesystem::path before_;
};

TEST_F(Menu, KeysAndClicksGiveTheirChoice) {
  struct Case {
    const char* what;
    void (*queue)();
    int choice;
    bool pointerShown;
  };
  const Case kCases[] = {
      {"3 Enter", [] { headless::QueueText("3\r"); }, 3, true},
      {"7 Enter empties the text, then 2 Enter", [] { headless::QueueText("7\r2\r"); }, 2, true},
      {"0 Enter", [] { headless::QueueText("0\r"); }, 0, true},
      {"Enter alone", [] { headless::QueueKey(kKeyEnter); }, 0, true},
      {"minus 1 Enter", [] { headless::QueueText("-1\r"); }, -1, true},
      // An arrow key moves the focus and is no part of the typed text.
      {"an arrow key, 3, Enter", [] { headless::QueueKey(std::string("\0H", 2)); headless::QueueText("3\r"); }, 3, true},
      {"1 space 2 Enter is 12, then 4 Enter", [] { headless::QueueText("1 2\r4\r"); }, 4, true},
      {"2.5 Enter", [] { headless::QueueText("2.5\r"); }, 2, true},
      {"5.6 Enter", [] { headless::QueueText("5.6\r"); }, 6, true},
      {"99999 Enter does not fit, then 1 Enter", [] { headless::QueueText("99999\r1\r"); }, 1, true},
      {"F1 is typed text", [] { headless::QueueKey(kKeyF1); headless::QueueText("3\r"); }, 0, true},
      {"Esc", [] { headless::QueueText("12"); headless::QueueKey(kKeyEsc); }, 27, true},
      // The right button answers at the press, without waiting for the release.
      {"right button", [] { headless::QueuePress(300, 100, platform::kButtonRight); }, 0, true},
      {"both buttons", [] { headless::QueuePress(300, 100, platform::kButtonLeft | platform::kButtonRight); }, 0, true},
      {"middle button", [] { headless::QueuePress(300, 100, platform::kButtonMiddle); }, 0, true},
      {"exit button", [] { headless::QueueClick(560, 410); }, 0, false},
      {"exit button's left end", [] { headless::QueueClick(520, 391); }, 0, false},
      {"picture 5", [] { headless::QueueClick(EntryX(5) + 50, EntryY(5) + 50); }, 5, false},
      {"picture 1, just inside", [] { headless::QueueClick(EntryX(1) + 1, EntryY(1) + 1); }, 1, false},
      {"picture 6, just inside", [] { headless::QueueClick(EntryX(6) + 101, EntryY(6) + 101); }, 6, false},
      {"rims of 4 miss, then 4", [] {
         headless::QueueClick(EntryX(4), EntryY(4) + 50);
         headless::QueueClick(EntryX(4) + 102, EntryY(4) + 50);
         headless::QueueClick(EntryX(4) + 50, EntryY(4));
         headless::QueueClick(EntryX(4) + 50, EntryY(4) + 102);
         headless::QueueClick(EntryX(4) + 1, EntryY(4) + 50);
       }, 4, false},
      // Enter with nothing typed chooses where the keys' focus is; it ends
      // the game only on the exit button.
      {"Tab Tab Enter: picture 2", [] { headless::QueueText("\t\t\r"); }, 2, false},
      {"Shift+Tab Enter: the exit button", [] { headless::QueueKey(std::string("\0\x0f", 2)); headless::QueueKey(kKeyEnter); }, 0, false},
      {"between the buttons, then 6 Enter", [] {
         for (int x : {98, 270, 370, 480}) headless::QueueClick(x, 400);
         headless::QueueClick(30, 200);
         headless::QueueText("6\r");
       }, 6, true},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    ResetPointer();
    c.queue();
    int choice;
    ASSERT_TRUE(RunMenu(choice)) << c.what;
    EXPECT_EQ(c.choice, choice) << c.what;
    EXPECT_EQ(c.pointerShown, platform::MouseIsShown()) << c.what;
    EXPECT_TRUE(headless::ScriptIsEmpty()) << c.what;
  }
}

TEST_F(Menu, UnderScanningItGoesByItsPicturesItsStarsAndItsButtons) {
  settings = Settings{};
  settings.scan = kScanAuto;
  FreshScreen();
  settings = Settings{};
  int choice;
  // The groups, each named by what it holds: into the pictures' at 1 s,
  // and its fifth, reached 3 + 3 x 2 s later.
  headless::QueueWait(1.0);
  headless::QueueKey(" ");
  headless::QueueWait(10.0);
  headless::QueueKey(" ");
  ASSERT_TRUE(RunMenu(choice));
  EXPECT_EQ(5, choice);
  std::vector<std::string> said;
  for (const auto& speech : headless::Speeches())
    if (!speech.text.empty()) said.push_back(speech.text);
  ASSERT_EQ(6u, said.size());
  EXPECT_EQ("row 1: count the pictures, count the dots, place the pictures, tens and ones, ball drop, matching",
            said[0]);
  EXPECT_EQ("count the pictures", said[1]);
}

TEST_F(Menu, TypedTextKeepsAtMost255Characters) {
  // The 256th key is dropped, so the text is all zeros.
  headless::QueueText(std::string(255, '0') + "5\r");
  int choice;
  ASSERT_TRUE(RunMenu(choice));
  EXPECT_EQ(0, choice);
}

TEST_F(Menu, StarButtonsSinkTheChosenLevel) {
  // The top-left corner of star button k is white when raised, dark when sunken.
  auto sunken = [](int level) { return headless::Pixel(72 * level - 40 + 1, 391) == 8; };
  int choice;
  EXPECT_FALSE(RunMenu(choice));
  EXPECT_TRUE(sunken(1));
  EXPECT_FALSE(sunken(2));
  EXPECT_FALSE(sunken(3));

  // Each button over its whole inclusive range, one after the other.
  struct Step {
    int x, level;
  };
  for (Step step : {Step{176, 3}, Step{164, 2}, Step{32, 1}, Step{236, 3}, Step{104, 2}, Step{92, 1}}) {
    FreshScreen();
    ResetPointer();
    state.difficultyLevel = step.level == 1 ? 3 : step.level - 1;
    headless::QueueClick(step.x, 391 + (step.x % 3) * 16);
    EXPECT_FALSE(RunMenu(choice));
    EXPECT_EQ(step.level, state.difficultyLevel) << step.x;
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(level == step.level, sunken(level)) << step.x;
    // The same screen as a menu drawn at that level.
    std::vector<int> after = ScreenPixels();
    FreshScreen();
    ResetPointer();
    state.difficultyLevel = step.level;
    EXPECT_FALSE(RunMenu(choice));
    EXPECT_EQ(ScreenPixels(), after) << step.x;
  }

  // The current level's button changes nothing.
  FreshScreen();
  ResetPointer();
  state.difficultyLevel = 2;
  EXPECT_FALSE(RunMenu(choice));
  std::vector<int> drawn = ScreenPixels();
  FreshScreen();
  ResetPointer();
  state.difficultyLevel = 2;
  headless::QueueClick(130, 400);
  EXPECT_FALSE(RunMenu(choice));
  EXPECT_EQ(2, state.difficultyLevel);
  EXPECT_EQ(drawn, ScreenPixels());
  // The pointer is shown again on the next pass after the click.
  EXPECT_TRUE(platform::MouseIsShown());
}

TEST_F(Menu, SpeakerAndExitButtonsReactOverTheirWholeRangeOnly) {
  struct Case {
    int x;
    bool voiceTurned, leaves;
  };
  const Case kCases[] = {
      // x   Voice  Leaves
      {380, true, false},   // the speaker's left edge
      {440, true, false},   // its right edge
      {379, false, false},
      {441, false, false},
      {600, false, true},   // the exit button's right end, its outline
      {601, false, false},
  };
  for (const Case& c : kCases) {
    FreshScreen();
    ResetPointer();
    headless::QueueClick(c.x, 407);
    int choice;
    EXPECT_EQ(c.leaves, RunMenu(choice)) << c.x;
    if (c.leaves) {
      EXPECT_EQ(0, choice) << c.x;
    }
    EXPECT_EQ(!c.voiceTurned, VoiceOn()) << c.x;
  }
}

TEST_F(Menu, DrawsItsFieldFramesPicturesAndBlanksTheHelpHint) {
  // The pictures are loaded afresh each time.
  for (auto& buffer : state.smallPicture) buffer.fill(0);
  for (auto& buffer : state.menuPicture) buffer.fill(0);
  int choice;
  EXPECT_FALSE(RunMenu(choice));
  SaveShot("menu");
  for (const auto& buffer : state.smallPicture) EXPECT_EQ(50, buffer[0] | buffer[1] << 8);
  for (const auto& buffer : state.menuPicture) EXPECT_EQ(100, buffer[0] | buffer[1] << 8);
  // No "F1=Help" in the status bar.
  for (int y = 448; y < 464; ++y)
    for (int x = 8; x < 72; ++x) ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
  // The entry field's double edge and its sunken frame.
  EXPECT_EQ(8, headless::Pixel(110, 48));
  EXPECT_EQ(15, headless::Pixel(111, 49));
  EXPECT_EQ(8, headless::Pixel(121, 100));
  EXPECT_EQ(15, headless::Pixel(499, 100));
  // Each entry's raised frame, and its picture inside.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(14, headless::Pixel(EntryX(i) - 2, EntryY(i) + 50)) << i;
    EXPECT_EQ(15, headless::Pixel(EntryX(i) - 1, EntryY(i) + 50)) << i;
    EXPECT_EQ(8, headless::Pixel(EntryX(i) + 103, EntryY(i) + 50)) << i;
    int inked = 0;
    for (int y = EntryY(i) + 1; y < EntryY(i) + 98; ++y)
      for (int x = EntryX(i) + 1; x < EntryX(i) + 100; ++x) inked += headless::Pixel(x, y) != 0;
    EXPECT_GT(inked, 1000) << i;
  }
  // Entry 2's four disks.
  EXPECT_EQ(4, headless::Pixel(EntryX(2) + 25, EntryY(2) + 25));
  EXPECT_EQ(9, headless::Pixel(EntryX(2) + 75, EntryY(2) + 25));
  EXPECT_EQ(10, headless::Pixel(EntryX(2) + 75, EntryY(2) + 75));
  EXPECT_EQ(11, headless::Pixel(EntryX(2) + 25, EntryY(2) + 75));
  EXPECT_EQ(13, headless::Pixel(EntryX(2) + 5, EntryY(2) + 25));
  // The exit button and the black box around the stars.
  EXPECT_EQ(14, headless::Pixel(519, 389));
  EXPECT_EQ(4, headless::Pixel(565, 395));
  EXPECT_EQ(13, headless::Pixel(26, 385));
  EXPECT_EQ(13, headless::Pixel(243, 430));
}

TEST_F(Menu, MissingPictureStopsTheProgram) {
  char folder[] = "/tmp/molo-menu-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  std::filesystem::current_path(folder);
  int choice = 6;
  try {
    ShowPictureMenu(choice);
    FAIL() << "the menu ran without its pictures";
  } catch (const headless::FatalError& error) {
    EXPECT_NE(std::string::npos, error.message.find("File not found")) << error.message;
  }
  std::filesystem::remove(folder);
}

TEST_F(Menu, HiddenEntriesAndStarsNotOfferedStayInert) {
  settings = Settings{};
  settings.entryShown = {false, true, true, false, false, false, true};
  settings.levelOffered = {false, true, true, false};
  int choice;
  // Clicks on hidden entries 3 and 5, typing 4 and Enter, the third star:
  // nothing; then the first entry.
  headless::QueueClick(EntryX(3) + 50, EntryY(3) + 50);
  headless::QueueClick(EntryX(5) + 50, EntryY(5) + 50);
  headless::QueueText("4\r");
  headless::QueueClick(200, 400);
  headless::QueueText("6\r");
  ASSERT_TRUE(RunMenu(choice));
  EXPECT_EQ(6, choice);
  EXPECT_EQ(1, state.difficultyLevel);
  // Each hidden entry keeps its frame, with nothing inside.
  for (int i = 1; i <= 6; ++i) {
    bool empty = true;
    for (int y = EntryY(i) + 2; y < EntryY(i) + 99; ++y)
      for (int x = EntryX(i) + 2; x < EntryX(i) + 99; ++x) empty = empty && headless::Pixel(x, y) == 0;
    EXPECT_EQ(!settings.entryShown[i], empty) << "entry " << i;
    EXPECT_EQ(15, headless::Pixel(EntryX(i), EntryY(i) - 2)) << "the frame of entry " << i;
  }
  // The third star is sunken for good, the first sunken as the level chosen.
  auto sunken = [](int level) { return headless::Pixel(72 * level - 40 + 1, 391) == 8; };
  EXPECT_TRUE(sunken(1));
  EXPECT_FALSE(sunken(2));
  EXPECT_TRUE(sunken(3));
  // The second star still works.
  FreshScreen();
  ResetPointer();
  headless::QueueClick(130, 400);
  EXPECT_FALSE(RunMenu(choice));
  EXPECT_EQ(2, state.difficultyLevel);
  settings = Settings{};
}

TEST_F(Menu, TheButtonsOfLockedSettingsStayPressedAndDoNothing) {
  settingsReport.chosen = {{"language", "nl", "/etc/molo/molo.conf:1", true},
                           {"voice", "on", "/etc/molo/molo.conf:2", true}};
  int choice;
  EXPECT_FALSE(RunMenu(choice));
  SaveShot("menu-locked-language-and-voice");
  const std::vector<int> drawn = ScreenPixels();
  // Both look pressed for good: their top-left corners are dark.
  EXPECT_EQ(8, headless::Pixel(301, 391));
  EXPECT_EQ(8, headless::Pixel(381, 391));
  // A click on each opens no chooser and leaves the voice on.
  FreshScreen();
  ResetPointer();
  headless::QueueClick(330, 405);
  headless::QueueClick(410, 405);
  EXPECT_FALSE(RunMenu(choice));
  EXPECT_EQ(drawn, ScreenPixels());
  EXPECT_TRUE(VoiceOn());
  // Tab (and so a switch's scan) passes over them.
  FreshScreen();
  ResetPointer();
  for (int i = 0; i < 11; ++i) headless::QueueKey("\t");
  EXPECT_FALSE(RunMenu(choice));
  const std::vector<std::string> said = player::SaidTexts();
  const std::vector<std::string> expected = {"count the pictures", "count the dots", "place the pictures",
                                             "tens and ones", "ball drop", "matching", "easy", "medium",
                                             "hard", "exit", "count the pictures"};
  EXPECT_EQ(expected, said);
  settingsReport = SettingsReport{};
}
