// The language chooser: opened from the menu's language button, its order,
// a first click marking and saying a name, a second one choosing it, the
// keys, the pages, and every way back that changes nothing.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "access_support.h"
#include "language/languages.h"
#include "language/texts.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"

namespace {

// The centre of name box s (0..20) and the buttons under the boxes.
int NameX(int s) { return 16 + 206 * (s % 3) + 98; }
int NameY(int s) { return 48 * (s / 3 + 1) - 30 + 22; }
constexpr int kButtonY = 407;
constexpr int kPreviousX = 62, kNextX = 134, kChooseX = 460, kLeaveX = 560;

// The language button of the menu, and its label as drawn.
constexpr int kLanguageButtonX = 330, kLanguageButtonY = 400;
std::string Label(int language) {
  std::string code = LanguageCode(language);
  for (char& c : code) c = c == '_' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

// The chooser's order with no languages of the user's (the tests' C locale).
std::vector<int> Order() {
  std::vector<int> order;
  ChooserOrder({}, order);
  return order;
}

// A name box's double outline: black when marked, the background when not.
bool Marked(int s) { return headless::Pixel(NameX(s) - 98 - 4, NameY(s) - 22 - 4) == 13; }

// The name shown in box s, centred in it as the chooser prints it.
bool NameShown(int s, int language) {
  const std::string name = LanguageName(language);
  const int left = NameX(s) - 98;
  return TextShown(3 * (s / 3) + 3, (left + (196 - 8 * TextCells(name)) / 2) / 8 + 1, name, 1);
}

class Chooser : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    ASSERT_EQ(0, chdir(DataDir().c_str()));
    FreshScreen();
    ResetPointer();
  }
  void TearDown() override {
    headless::SetScriptSource(nullptr);
    std::filesystem::current_path(before_);
  }
  // The menu as first drawn in a language.
  std::vector<int> MenuIn(int language) {
    FreshScreen();
    ResetPointer();
    SetLanguage(language);
    int choice = 6;
    EXPECT_FALSE(RunScript([&] { ShowPictureMenu(choice); }));
    return ScreenPixels();
  }
  // The menu run with the steps given, one at a time as it waits.
  void RunMenuSteps(std::deque<std::function<void()>> steps) {
    FreshScreen();
    ResetPointer();
    script::steps = std::move(steps);
    headless::SetScriptSource(script::NextStep);
    int choice = 6;
    EXPECT_FALSE(RunScript([&] { ShowPictureMenu(choice); }));
    headless::SetScriptSource(nullptr);
    EXPECT_TRUE(script::steps.empty()) << "steps left over";
  }

 private:
  std::filesystem::path before_;
};

}  // namespace

TEST(ChooserOrder, TheUsersLanguagesFirstThenTheRestAsTheCldrCollatesTheirNames) {
  std::vector<int> order;
  ChooserOrder({"fr_CA.UTF-8", "xx", "de-AT", "fr"}, order);
  ASSERT_EQ(LanguageCount(), static_cast<int>(order.size()));
  EXPECT_EQ("fr", LanguageCode(order[0]));
  EXPECT_EQ("de", LanguageCode(order[1]));
  std::vector<int> sorted(order.begin(), order.end());
  std::sort(sorted.begin(), sorted.end());
  for (int language = 0; language < LanguageCount(); ++language) EXPECT_EQ(language, sorted[language]);
  // The rest by the CLDR's collation: a letter with marks among its plain
  // letter's names, Қ after К, and the scripts in the CLDR's order.
  auto place = [&](const char* code) {
    return std::find(order.begin(), order.end(), LanguageOfName(code)) - order.begin();
  };
  const char* kInOrder[][3] = {
      {"ca", "cs", "cy"},  // Català, Čeština, Cymraeg
      {"hr", "is", "it"},  // Hrvatski, Íslenska, Italiano
      {"sv", "vi", "tr"},  // Svenska, Tiếng Việt, Türkçe
      {"bg", "kk", "mk"},  // Български, Қазақша, Македонски
      {"tr", "el", "be"},  // the last Latin name, Greek, the first Cyrillic
      {"uk", "ka", "hy"},  // Cyrillic, Georgian, Armenian
      {"ka", "hy", "am"},  // Georgian, Armenian, Ethiopic
  };
  for (const auto& row : kInOrder) {
    EXPECT_LT(place(row[0]), place(row[1])) << row[0] << " " << row[1];
    EXPECT_LT(place(row[1]), place(row[2])) << row[1] << " " << row[2];
  }
  // The shaped languages' scripts after Armenian as the CLDR orders them:
  // Hebrew, Arabic, Ethiopic, Devanagari, Bengali, Thai, Hangul, Han (日本語
  // among the Han names); without them Amharic ends the list.
  if (LanguageOfName("zh_TW") < 0) {
    EXPECT_EQ(place("am"), LanguageCount() - 1);
    return;
  }
  const char* kShapedInOrder[] = {"hy", "he", "ar", "am", "hi", "bn", "th", "ko", "ja", "zh_CN", "zh_TW"};
  for (std::size_t k = 1; k < std::size(kShapedInOrder); ++k)
    EXPECT_LT(place(kShapedInOrder[k - 1]), place(kShapedInOrder[k])) << kShapedInOrder[k - 1] << " " << kShapedInOrder[k];
  EXPECT_EQ(place("zh_TW"), LanguageCount() - 1);
}

TEST(ChooserOrder, ATypedLetterFindsANameByItsFirstLetterCaseAndMarksAside) {
  struct Case {
    const char* code;
    char32_t typed;
    bool found;
  };
  const Case kCases[] = {
      {"cs", U'c', true}, {"cs", U'C', true}, {"cs", U'č', true}, {"cs", U'd', false},
      {"is", U'i', true}, {"is", U'í', true}, {"it", U'í', true},
      {"kk", U'қ', true}, {"kk", U'Қ', true}, {"kk", U'к', false},  // its own letter, as the CLDR has it
      {"el", U'ε', true}, {"el", U'e', false},
      {"en", U'e', true}, {"en", 0, false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(c.found, NameFoundByLetter(LanguageOfName(c.code), c.typed)) << c.code << " " << static_cast<int>(c.typed);
  EXPECT_FALSE(NameFoundByLetter(-1, U'e'));
  EXPECT_FALSE(NameFoundByLetter(LanguageCount(), U'e'));
}

TEST_F(Chooser, TheButtonShowsTheCodeAndOpensAPageOfOwnNamesTheCurrentPressed) {
  const std::vector<int> order = Order();
  for (int language = 0; language < LanguageCount(); ++language) {
    MenuIn(language);
    // Two letters from column 41; "PT-BR" from column 40, inside the button.
    const std::string label = Label(language);
    EXPECT_TRUE(TextShown(26, 41 - (static_cast<int>(label.size()) - 2) / 2, label, 1)) << label;
  }
  bool opened = false;
  RunMenuSteps({[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); },
                [&] {
                  opened = true;
                  SaveShot("chooser");
                  const int shown = std::min(21, LanguageCount());
                  for (int s = 0; s < shown; ++s) EXPECT_TRUE(NameShown(s, order[s])) << LanguageName(order[s]);
                  // English is current: its box is marked and pressed in.
                  const int english = static_cast<int>(std::find(order.begin(), order.end(), 0) - order.begin());
                  ASSERT_LT(english, 21);
                  EXPECT_TRUE(Marked(english));
                  EXPECT_EQ(8, headless::Pixel(NameX(english) - 98, NameY(english) - 22));
                  EXPECT_TRUE(platform::MouseIsShown());
                }});
  EXPECT_TRUE(opened);
}

TEST_F(Chooser, AFirstClickMarksAndSaysANameASecondChoosesIt) {
  const std::vector<int> order = Order();
  const int s = order[0] == 0 ? 1 : 0;  // a box that is not English's
  const int language = order[s];
  std::vector<headless::Speech> said;
  bool marked = false;
  RunMenuSteps({[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); },
                [&] { headless::QueueClick(NameX(s), NameY(s)); },
                [&] {
                  marked = Marked(s);
                  said = headless::Speeches();
                  headless::QueueClick(NameX(s), NameY(s));
                }});
  EXPECT_TRUE(marked);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(LanguageName(language), said.back().text);
  EXPECT_EQ(LanguageVoice(language), said.back().language);
  // Back in the menu, drawn in the language chosen, speaking it.
  EXPECT_EQ(language, CurrentLanguage());
  const std::vector<int> shown = ScreenPixels();
  EXPECT_EQ(MenuIn(language), shown) << LanguageCode(language);
}

TEST_F(Chooser, KeysMoveTheMarkEnterOrTheGreenButtonChoose) {
  const std::vector<int> order = Order();
  const int english = static_cast<int>(std::find(order.begin(), order.end(), 0) - order.begin());
  const std::string right("\0M", 2), down("\0P", 2), left("\0K", 2);
  struct Case {
    std::vector<std::string> keys;  // after the chooser opens
    int place;                      // where in the order the choice is, from English's
    bool button;                    // chosen by the green button, not Enter
  };
  const Case kCases[] = {
      // Keys                   Place        Button
      {{right}, 1, false},
      {{down, left}, 2, false},
      {{down}, 3, true},
  };
  for (const Case& c : kCases) {
    std::deque<std::function<void()>> steps = {[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); }};
    for (const std::string& key : c.keys) steps.push_back([key] { headless::QueueKey(key); });
    steps.push_back([&] {
      if (c.button)
        headless::QueueClick(kChooseX, kButtonY);
      else
        headless::QueueKey(kKeyEnter);
    });
    RunMenuSteps(steps);
    const int count = static_cast<int>(order.size());
    EXPECT_EQ(order[(english + c.place) % count], CurrentLanguage()) << c.place;
  }
  // A typed letter: the next name that starts with it, marks aside ("c"
  // from English goes round to Català, then Čeština).
  for (int times : {1, 2}) {
    std::deque<std::function<void()>> steps = {[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); }};
    for (int i = 0; i < times; ++i) steps.push_back([] { headless::QueueKey("c"); });
    steps.push_back([] { headless::QueueKey(kKeyEnter); });
    RunMenuSteps(steps);
    EXPECT_EQ(times == 1 ? "ca" : "cs", LanguageCode(CurrentLanguage()));
    SetLanguage(0);
  }
}

TEST_F(Chooser, EscARightClickOrTheExitButtonLeaveEverythingAsItWas) {
  const std::vector<int> english = MenuIn(0);
  const std::vector<int> order = Order();
  const int s = order[0] == 0 ? 1 : 0;
  const std::function<void()> kWaysBack[] = {
      [] { headless::QueueKey(kKeyEsc); },
      [] { headless::QueueClick(320, 240, platform::kButtonRight); },
      [] { headless::QueueClick(kLeaveX, kButtonY); },
  };
  for (const auto& back : kWaysBack) {
    RunMenuSteps({[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); },
                  [&] { headless::QueueClick(NameX(s), NameY(s)); }, back});
    EXPECT_EQ(0, CurrentLanguage());
    EXPECT_EQ(english, ScreenPixels());
  }
}

TEST_F(Chooser, MoreThan21LanguagesTakePagesTheArrowsTurn) {
  const std::vector<int> order = Order();
  if (order.size() <= 21) GTEST_SKIP() << "one page holds every language";
  bool second = false, first = false;
  RunMenuSteps({[] { headless::QueueClick(kLanguageButtonX, kLanguageButtonY); },
                [] { headless::QueueClick(kNextX, kButtonY); },
                [&] {
                  second = NameShown(0, order[21]);
                  SaveShot("chooser-page-2");
                  headless::QueueClick(kPreviousX, kButtonY);
                },
                [&] {
                  first = NameShown(0, order[0]);
                  headless::QueueKey(kKeyEsc);
                }});
  EXPECT_TRUE(second);
  EXPECT_TRUE(first);
}

TEST_F(Chooser, TheKeysFocusIsTheMarkAndPgDnTakesItToTheNameShown) {
  const std::vector<int> order = Order();
  if (order.size() <= 21) GTEST_SKIP() << "one page holds every language";
  const int english = static_cast<int>(std::find(order.begin(), order.end(), 0) - order.begin());
  ASSERT_LT(english + 1, 21);
  const std::string right("\0M", 2), pageDown("\0Q", 2);
  std::vector<int> frame(4);
  bool secondMarked = false;
  // Tab in the menu shows the focus, nine more reach the language button,
  // Space opens the chooser; there Right marks the next name.
  RunMenuSteps({[] { headless::QueueText(std::string(10, '\t') + " "); },
                [&] { headless::QueueKey(right); },
                [&] {
                  FocusFrameBox(frame[0], frame[1], frame[2], frame[3]);
                  headless::QueueKey(pageDown);
                },
                [&] {
                  secondMarked = Marked((english + 1) % 21) && NameShown(0, order[21]);
                  headless::QueueKey(kKeyEnter);
                }});
  // The frame was round the marked box (one pixel inside the box's edge).
  const int s = english + 1;
  EXPECT_EQ((std::vector<int>{NameX(s) - 97, NameY(s) - 21, NameX(s) + 97, NameY(s) + 21}), frame);
  EXPECT_TRUE(secondMarked);
  // Enter chose the name marked on the page shown: the same place, a page on.
  EXPECT_EQ(order[std::min<std::size_t>(21 + s, order.size() - 1)], CurrentLanguage());
}

TEST_F(Chooser, UnderScanningEachNameIsSaidInItsOwnVoice) {
  const std::vector<int> order = Order();
  settings = Settings{};
  settings.scan = kScanAuto;
  FreshScreen();
  settings = Settings{};
  // The first row of names, then into it: its first name.
  headless::QueueWait(1.0);
  headless::QueueKey(" ");
  headless::QueueWait(1.0);
  int language = -1;
  EXPECT_FALSE(RunScript([&] { ChooseLanguage(language); }));
  std::vector<headless::Speech> said;
  for (const auto& speech : headless::Speeches())
    if (!speech.text.empty()) said.push_back(speech);
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ("row 1", said[0].text);
  EXPECT_EQ(LanguageName(order[0]), said[1].text);
  // In its own voice, not the game's (English).
  ASSERT_NE(LanguageVoice(0), LanguageVoice(order[0]));
  EXPECT_EQ(LanguageVoice(order[0]), said[1].language);
}

TEST_F(Chooser, TabAndSpaceOrOneSwitchChooseAName) {
  // A name that is not the current one (English's). With the keys, the
  // chooser opened from the menu with Tab and Space, Tab marks each name in
  // turn and Space chooses the one marked; with one switch the scan goes
  // through the names row by row and the buttons in the row under them, a
  // first press on a name marks it and a second press on it, or on the
  // green button, chooses it.
  const std::vector<int> order = Order();
  const int s = order[0] == 0 ? 1 : 0;
  const player::Aim opener{player::At(kLanguageButtonX, kLanguageButtonY)};
  // The box on the first page: the second page's first is at the same place.
  const player::Wanted box = player::At(NameX(s), NameY(s));
  const player::Aim name{[=](const Target& t) { return box(t) && t.number == s; }, s / 3 + 1};
  const player::Aim button{player::At(kChooseX, kButtonY), 8};
  struct Case {
    int scan;
    std::vector<player::Aim> aims;
  };
  const Case kCases[] = {{kScanOff, {opener, name}}, {kScanAuto, {name, name}}, {kScanAuto, {name, button}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    settings = Settings{};
    settings.scan = c.scan;
    FreshScreen();
    ResetPointer();
    SetLanguage(0);
    script::steps.clear();
    for (const player::Aim& aim : c.aims) player::Choose(aim);
    headless::SetScriptSource(script::NextStep);
    int language = -1, choice = 6;
    if (c.scan == kScanOff) {
      RunScript([&] { ShowPictureMenu(choice); });
      language = CurrentLanguage();
    } else {
      bool chosen = false;
      EXPECT_TRUE(RunScript([&] { chosen = ChooseLanguage(language); }));
      EXPECT_TRUE(chosen);
    }
    headless::SetScriptSource(nullptr);
    EXPECT_TRUE(script::steps.empty()) << "steps left over";
    script::steps.clear();
    settings = Settings{};
    EXPECT_EQ(order[s], language);
    // Marked on the way, and said in its own voice.
    const std::vector<std::string> said = player::SaidTexts();
    EXPECT_NE(said.end(), std::find(said.begin(), said.end(), LanguageName(order[s])));
  }
}

TEST_F(Chooser, RightToLeftTheRowsFillFromTheRightAndTheArrowsChangePlaces) {
  const int arabic = LanguageOfName("ar");
  if (arabic < 0) GTEST_SKIP() << "Arabic is not in po/LINGUAS";
  const std::vector<int> order = Order();
  if (order.size() <= 21) GTEST_SKIP() << "one page holds every language";
  // Box s of the mirrored page stands where box 2 - s % 3 of its row does.
  auto mirrored = [](int s) { return s - s % 3 + 2 - s % 3; };
  // The chooser opens on the page of the current language, marked.
  const int current = static_cast<int>(std::find(order.begin(), order.end(), arabic) - order.begin());
  const int page = current / 21, pages = (static_cast<int>(order.size()) + 20) / 21;
  const int next = (page + 1) % pages * 21;
  bool shown = false, turned = false, marked = false;
  RunMenuSteps({[&] {
                  SetLanguage(arabic);
                  headless::QueueClick(kLanguageButtonX, kLanguageButtonY);
                },
                [&] {
                  shown = NameShown(mirrored(current % 21), arabic) && Marked(mirrored(current % 21));
                  SaveShot("chooser-ar");
                  // The left arrow key marks the next name, in the box to the left.
                  headless::QueueKey(std::string("\0K", 2));
                },
                [&] {
                  marked = current % 21 == 20 || Marked(mirrored(current % 21 + 1));
                  // The left button turns to the next page.
                  headless::QueueClick(kPreviousX, kButtonY);
                },
                [&] {
                  turned = NameShown(mirrored(0), order[next]);
                  headless::QueueKey(kKeyEsc);
                }});
  EXPECT_TRUE(shown);
  EXPECT_TRUE(marked);
  EXPECT_TRUE(turned);
  SetLanguage(0);
}
