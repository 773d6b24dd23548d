// Faults a user meets, played through the whole program headless: each data
// file missing in turn, bad pictures, odd help texts, no mouse. Each must end
// with its fatal message or go on as the game does, never hang or crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "platform/input.h"
#include "shell/shell.h"
#include "test_support.h"

namespace {

using script::Key;
using script::NextStep;
using script::steps;

void Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Key(key);
}
void RightClick() {
  steps.push_back([] { headless::QueueClick(320, 240, platform::kButtonRight); });
}

using Outcome = ProgramOutcome;

// Runs the whole program from start-up in the current folder, then forgets
// what is left of the script.
Outcome RunProgram(bool mousePresent = true) {
  Outcome outcome = RunWholeProgram(NextStep, mousePresent);
  steps.clear();
  return outcome;
}

const char* const kMenuFiles[] = {"vis10.bmp",  "vis20.bmp",  "vis30.bmp", "vis40.bmp",
                                  "drie20.bmp", "vier20.bmp", "vijf20.bmp", "zes20.bmp"};

}  // namespace

// Each test plays in a copy of the data folder of its own.
class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    char folder[] = "/tmp/molo-faults-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    folder_ = folder;
    std::filesystem::copy(DataDir(), folder_, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(folder_);
    steps.clear();
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::filesystem::path before_, folder_;
};

TEST_F(Faults, EachDataFileMissingStopsWithItsNameWhenItIsNeeded) {
  struct Case {
    const char* file;
    bool atStartUp;  // else when the menu is drawn
  };
  std::vector<Case> cases = {{"help.txt", true}, {"velto.bmp", true}};
  for (const char* file : kMenuFiles) cases.push_back({file, false});
  for (const Case& c : cases) {
    std::string kept = Read(c.file);
    std::filesystem::remove(c.file);
    Outcome outcome = RunProgram();
    EXPECT_EQ(0u, outcome.fatal.find(std::string("File not found: ") + c.file)) << outcome.fatal;
    EXPECT_EQ(!c.atStartUp, outcome.startedUp) << c.file;
    // The help text is read before the screen opens.
    if (std::string(c.file) == "help.txt") {
      EXPECT_TRUE(headless::PaletteChanges().empty());
    }
    Write(c.file, kept);
  }
  EXPECT_TRUE(RunProgram().fatal.empty());
}

TEST_F(Faults, AMenuPictureGoneDuringPlayStopsTheProgramWhenTheMenuIsDrawnAgain) {
  for (const char* file : kMenuFiles) {
    std::string kept = Read(file);
    // Into the counting game; the file goes; Esc leaves and the menu is drawn again.
    Keys({"1", kKeyEnter});
    steps.push_back([file] {
      std::filesystem::remove(file);
      headless::QueueKey(kKeyEsc);
    });
    Outcome outcome = RunProgram();
    EXPECT_EQ(0u, outcome.fatal.find(std::string("File not found: ") + file)) << outcome.fatal;
    Write(file, kept);
  }
}

TEST_F(Faults, BadPicturesStopTheProgramWithTheirMessage) {
  // A 7-byte header with the given length, then a record of width x height.
  auto picture = [](int length, int width, int height, std::size_t data) {
    std::string bytes = {'\xfd', 0, 0, 0, 0, static_cast<char>(length & 255), static_cast<char>(length >> 8),
                         static_cast<char>(width & 255), static_cast<char>(width >> 8),
                         static_cast<char>(height & 255), static_cast<char>(height >> 8)};
    bytes.resize(7 + data, '\x55');
    return bytes;
  };
  std::mt19937 noise(7);
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>(noise());
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;
  };
  const std::string real = Read("vis20.bmp");
  const Case kCases[] = {
      {"vis20.bmp", real.substr(0, 100), "Bad file mode: vis20.bmp"},        // truncated
      {"vis30.bmp", "", "Bad file mode: vis30.bmp"},                         // empty
      {"drie20.bmp", garbage, "Bad file mode: drie20.bmp"},                  // noise
      {"vier20.bmp", picture(5204, 100, 100, 2000), "Bad file mode: vier20.bmp"},  // cut short
      {"zes20.bmp", picture(1524, 300, 10, 1524), "Illegal function call"},  // too wide at (380, 190)
      {"velto.bmp", garbage.substr(0, 6), "Bad file mode: velto.bmp"},       // header cut short
  };
  for (const Case& c : kCases) {
    std::string kept = Read(c.file);
    Write(c.file, c.bytes);
    Outcome outcome = RunProgram();
    EXPECT_EQ(0u, outcome.fatal.find(c.message)) << c.file << ": " << outcome.fatal;
    Write(c.file, kept);
  }
}

TEST_F(Faults, OddHelpTextsShowAPageAndTheGameGoesOn) {
  struct Case {
    std::string text;
    int entry;        // where F1 is pressed
    int firstLine;    // the page's first line, told by its length (0: blank)
    int choiceAfter;  // the menu choice once the page has closed
  };
  const Case kCases[] = {
      {"", 1, 0, 1},               // empty: a blank page, nothing lowered below 1
      {MarkedLines(2), 3, 1, 1},   // two lines: page 1, shorter than a page
      {MarkedLines(22), 6, 16, 4},  // four whole pages: the last one
      {MarkedLines(60), 6, 26, 6},  // only fifty lines kept, page 6 is whole
  };
  for (const Case& c : kCases) {
    Write("help.txt", c.text);
    int shownLine = -1, choiceShown = -1;
    bool panel = false;
    Keys({std::to_string(c.entry), kKeyEnter, kKeyF1});
    steps.push_back([&] {
      // The page is up, waiting for its key.
      panel = headless::Pixel(110, 185) == 13 && headless::Pixel(111, 186) == 14;
      shownLine = InkedCells(13);
      choiceShown = state.currentMenuChoice;
      headless::QueueKey("x");
    });
    RightClick();
    Keys({kKeyEnter, "x"});
    Outcome outcome = RunProgram();
    EXPECT_TRUE(outcome.ended) << c.text.size() << " bytes: " << outcome.fatal;
    EXPECT_TRUE(panel) << c.text.size();
    EXPECT_EQ(c.firstLine, shownLine) << c.text.size();
    EXPECT_EQ(c.choiceAfter, choiceShown) << c.text.size();
  }
}

TEST_F(Faults, AnEndlessOrBinaryHelpLineKeepsOnlyWhatThePanelShows) {
  std::string binary;
  for (int i = 0; i < 3; ++i)
    for (int b = 0; b < 256; ++b)
      if (b != '\n') binary += static_cast<char>(b);
  // Ten million characters without a line end, then a short line; binary
  // bytes, then one more line.
  Write("help.txt", std::string(10'000'000, 'A') + "\r\nsecond\r\n" + binary + "\nlast\r\n");
  FreshScreen();
  LoadHelpText();
  ASSERT_EQ(4, state.helpLineCount);
  // Sizes first, so that a fault does not print ten million characters.
  for (const std::string& line : state.helpLines) ASSERT_LE(line.size(), 51u);
  EXPECT_EQ(std::string(51, 'A'), state.helpLines[0]);
  EXPECT_EQ("second", state.helpLines[1]);
  EXPECT_EQ(binary.substr(0, 51), state.helpLines[2]);
  EXPECT_EQ("last", state.helpLines[3]);
  // The binary line prints as blanks and glyphs within the panel's grey.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) SetPixel(x, y, (x + y) % 16);
  steps.clear();
  bool outside = false;
  headless::SetScriptSource([] {
    if (steps.empty()) return;
    steps.front()();
    steps.pop_front();
  });
  steps.push_back([&] {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool inPanel = x >= 110 && x <= 530 && y >= 185 && y <= 275;
        if (!inPanel && headless::Pixel(x, y) != (x + y) % 16) outside = true;
        // The grey beyond column 66 holds no ink.
        if (x == 528 && y >= 187 && y <= 273 && headless::Pixel(x, y) != 0) outside = true;
      }
    headless::QueueKey("x");
  });
  int page = 1;
  ASSERT_TRUE(RunScript([&] { ShowHelpPage(page); }));
  EXPECT_FALSE(outside);
  headless::SetScriptSource(nullptr);
}

TEST_F(Faults, WithoutAMouseTheMenuWorksFromTheKeyboard) {
  std::vector<int> choices;
  auto note = [&] { steps.push_back([&] {
    choices.push_back(HelpKeyHookArmed() ? state.currentMenuChoice : 0);
  }); };
  // A click that would choose entry 3 does nothing; the keys choose entry 1,
  // answer, get help, leave with Esc, then leave the menu.
  steps.push_back([] { headless::QueueClick(380 + 50, 70 + 50); });
  note();
  Keys({"1", kKeyEnter});
  note();
  Keys({kKeyF1, "x", "3", kKeyEnter, "x", kKeyEsc});
  note();
  Keys({kKeyEnter, "x"});
  Outcome outcome = RunProgram(false);
  EXPECT_TRUE(outcome.ended) << outcome.fatal;
  EXPECT_EQ((std::vector<int>{0, 1, 0}), choices);
  EXPECT_FALSE(platform::DisplayIsOpen());
}
