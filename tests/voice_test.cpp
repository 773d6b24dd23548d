// What MOLO says and when, through the headless log of speech: the help page,
// each activity's numbers, the speaker button and the voice off, the texts
// the voices get, and the signals' lengths while a number is said.
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "language/languages.h"
#include "language/texts.h"
#include "settings/layers.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/speech.h"
#include "toolkit/widgets.h"

namespace {

// The texts said since the machine was reset, without the stops.
std::vector<std::string> Said() {
  std::vector<std::string> texts;
  for (const auto& speech : headless::Speeches())
    if (!speech.text.empty()) texts.push_back(speech.text);
  return texts;
}

// When the nth text (from 0) was said; -1 when there is none.
double SaidAt(std::size_t n) {
  std::size_t seen = 0;
  for (const auto& speech : headless::Speeches()) {
    if (speech.text.empty()) continue;
    if (seen++ == n) return speech.at;
  }
  return -1;
}

// Runs an activity at a level from a fresh machine with a script source.
bool Play(void (*activity)(), int level, void (*source)(), int menuChoice = 0) {
  FreshScreen();
  state.difficultyLevel = level;
  state.currentMenuChoice = menuChoice;
  headless::SetScriptSource(source);
  bool returned = RunScript(activity);
  headless::SetScriptSource(nullptr);
  return returned;
}

}  // namespace

TEST(Voice, HelpPageIsReadAsOneTextAndStopsWhenItCloses) {
  FreshScreen();
  const char* const kLines[] = {"Count the apples,", "then type", "the number.", "", "Stars: easy."};
  state.helpLineCount = 10;
  for (int k = 0; k < 5; ++k) state.helpLines[5 + k] = kLines[k];
  headless::QueueWait(2.0);
  headless::QueueKey("x");
  int page = 2;
  ASSERT_TRUE(RunScript([&] { ShowHelpPage(page); }));
  const auto& speeches = headless::Speeches();
  ASSERT_EQ(2u, speeches.size());
  EXPECT_EQ("Count the apples, then type the number.  Stars: easy. ", speeches[0].text);
  EXPECT_EQ("en", speeches[0].language);
  // The stop comes with the key, after the page has been up for the wait.
  EXPECT_EQ("", speeches[1].text);
  EXPECT_GE(speeches[1].at - speeches[0].at, 2.0);
}

TEST(Voice, CountingSaysEachDigitTakenAndTheNumberInTheSignalsLongFlash) {
  // Level 1 shows targets only, so the item grid counts them.
  auto steps = [] {
    int targets = 0;
    for (const auto& column : state.itemGrid)
      for (int cell : column) targets += cell != 0;
    headless::QueueClick(266 + 15, 362);  // the pad's 0
    headless::QueueKey(kKeyBackspace);
    headless::QueueText("0" + std::to_string(targets));
    // A fourth digit does not fit the answer and is not said.
    headless::QueueText("99");
    headless::QueueKey(kKeyBackspace);
    headless::QueueText(std::to_string(targets));
    headless::QueueKey(kKeyEnter);
  };
  script::steps = {steps};
  Play(RunCountingGame, 1, script::NextStep, 2);
  std::vector<std::string> said = Said();
  ASSERT_EQ(6u, said.size());
  const std::string target = said[2];
  EXPECT_EQ((std::vector<std::string>{"0", "0", target, "9", target, target}), said);
  // The answer was right, and the number came with the long last green
  // flash, after the three tones.
  std::vector<double> greens = GreenFlashTimes();
  ASSERT_EQ(4u, greens.size());
  EXPECT_NEAR(greens[3], SaidAt(5), 0.0015);
}

TEST(Voice, PlacingSaysTheTargetsAsShownAndEveryNumberOfARightGrid) {
  auto steps = [] {
    const auto& targets = state.targetCounts;
    headless::QueueClick(155, 350);  // kind 2's sample
    headless::QueueClick(55, 350);   // kind 1's sample
    for (int c = 1; c <= targets[0]; ++c) headless::QueueClick(15 + 50 * (c - 1) + 25, 40);
    headless::QueueClick(155, 350);
    for (int c = 1; c <= targets[1]; ++c) headless::QueueClick(15 + 50 * (c - 1) + 25, 90);
    headless::QueueClick(490, 412);  // check
    headless::QueueClick(560, 370);  // go on
  };
  script::steps = {steps};
  Play(RunPlacingGame, 2, script::NextStep);
  std::vector<std::string> said = Said();
  // t1 at the start, t2 and t1 for the samples, t2 again, both at the right
  // grid, then the next exercise's t1.
  ASSERT_EQ(6u, said.size());
  const std::string t1 = said[0], t2 = said[1];
  EXPECT_EQ(t1, said[2]);
  EXPECT_EQ(t2, said[3]);
  EXPECT_EQ(t1 + ", " + t2, said[4]);
  EXPECT_EQ(std::to_string(state.targetCounts[0]), said[5]);
  std::vector<double> greens = GreenFlashTimes();
  ASSERT_EQ(4u, greens.size());
  EXPECT_NEAR(greens[3], SaidAt(4), 0.0015);
}

namespace {

// The number 1-99 a text names as the voice says it in the language shown
// (NumberText), or 0.
int NumberSaid(const std::string& text) {
  for (int n = 1; n <= 99; ++n)
    if (NumberText(n) == text) return n;
  return 0;
}

// Loads the lorry with as many ones as the first number said, checks and goes on.
void AnswerLorryAsSaid() {
  const int target = NumberSaid(Said().at(0));
  for (int i = 0; i < target; ++i) headless::QueueClick(250, 38);  // a one
  headless::QueueClick(580, 345);                                   // check
  headless::QueueClick(570, 370);                                   // go on
}

}  // namespace

TEST(Voice, LorrySaysEachNewTargetAndItAgainAtARightCheck) {
  script::steps = {AnswerLorryAsSaid};
  Play(RunLorryGame, 1, script::NextStep);
  std::vector<std::string> said = Said();
  ASSERT_EQ(3u, said.size());
  EXPECT_EQ(said[0], said[1]);
  int next = std::stoi(said[2]);
  EXPECT_TRUE(next >= 1 && next <= 9) << next;
  // Built from what was said, the answer was right.
  std::vector<double> greens = GreenFlashTimes();
  ASSERT_EQ(4u, greens.size());
  EXPECT_NEAR(greens[3], SaidAt(1), 0.0015);
  EXPECT_EQ(0, RedFlashes());
}

TEST(Voice, NumbersAreSaidAsWordsWhereTheLanguagesVoiceNeedsThem) {
  // Welsh says every number as its word, the target and its right check alike.
  SetLanguage(LanguageOfName("cy"));
  script::steps = {AnswerLorryAsSaid};
  Play(RunLorryGame, 1, script::NextStep);
  std::vector<std::string> said = Said();
  const int target = said.empty() ? 0 : NumberSaid(said[0]);
  SetLanguage(0);
  ASSERT_GE(said.size(), 2u);
  ASSERT_NE(0, target) << said[0];
  EXPECT_EQ(NumberWordIn(LanguageOfName("cy"), target), said[0]);
  EXPECT_EQ(said[0], said[1]);
  EXPECT_EQ(0, RedFlashes());
  // Beyond the table's numbers, and in English, the digits.
  EXPECT_EQ("100", NumberText(100));
  EXPECT_EQ("20", NumberText(20));
}

namespace {

// Steers each ball to the cup of the number said as it came out.
std::size_t ballsSteered = 0;
void SteerSaidBall() {
  std::vector<std::string> said = Said();
  if (said.size() <= ballsSteered) return;
  int digit = std::stoi(said[ballsSteered++]);
  // A new ball hangs over cup 1.
  for (int p = 1; p < digit; ++p) headless::QueueClick(550, 225);
  headless::QueueClick(320, 395);
}

}  // namespace

TEST(Voice, BallDropSaysEachBallAsItComesOut) {
  ballsSteered = 0;
  Play(RunBallDrop, 1, SteerSaidBall);
  // Level 1 leaves four of the nine balls to drop; each went into the cup it
  // was named by.
  std::vector<std::string> said = Said();
  ASSERT_EQ(4u, said.size());
  EXPECT_EQ(4u, std::set<std::string>(said.begin(), said.end()).size());
  EXPECT_EQ(16u, GreenFlashTimes().size());
  EXPECT_EQ(0, RedFlashes());
}

namespace {

// The numeral (0..9) in row r's numeral frame, or -1.
int NumeralInRow(int r) {
  const int x = 75, y = 48 * r - 27 + 6;
  constexpr int kWidth = 20, kHeight = 26;
  std::vector<int> cell;
  for (int dy = 0; dy < kHeight; ++dy)
    for (int dx = 0; dx < kWidth; ++dx) cell.push_back(headless::Pixel(x + dx, y + dy));
  int found = -1;
  for (int digit = 0; digit <= 9 && found < 0; ++digit) {
    DrawDigit(x, y, 3, 7, 5, digit, 0);
    bool same = true;
    for (int dy = 0; dy < kHeight && same; ++dy)
      for (int dx = 0; dx < kWidth && same; ++dx) same = headless::Pixel(x + dx, y + dy) == cell[dy * kWidth + dx];
    if (same) found = digit;
  }
  for (int dy = 0; dy < kHeight; ++dy)
    for (int dx = 0; dx < kWidth; ++dx) SetPixel(x + dx, y + dy, cell[dy * kWidth + dx]);
  return found;
}

std::vector<int> numeralsShown;
void ClickEverything() {
  numeralsShown.clear();
  for (int r = 1; r <= 5; ++r) numeralsShown.push_back(NumeralInRow(r));
  auto centre = [](int r) { return 48 * r - 10; };
  headless::QueueClick(320, centre(3));  // row 3's dots
  for (int r = 1; r <= 5; ++r) headless::QueueClick(80, centre(r));
  for (int r = 1; r <= 5; ++r) headless::QueueClick(550, centre(r));
}

}  // namespace

TEST(Voice, MatchingSaysTheNumberOfWhatIsClicked) {
  script::steps = {ClickEverything};
  Play(RunMatchingGame, 1, script::NextStep);
  std::vector<std::string> said = Said();
  ASSERT_EQ(11u, said.size());
  // Level 1's rows hold 1 to 5 dots from the top.
  EXPECT_EQ("3", said[0]);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(std::to_string(numeralsShown[r - 1]), said[r]) << "numeral of row " << r;
  // The words (linked or beeped at, each said all the same) are 1 to 5 in some order.
  std::set<std::string> words(said.begin() + 6, said.end());
  EXPECT_EQ((std::set<std::string>{"1", "2", "3", "4", "5"}), words);
}

TEST(Voice, NothingIsSaidWithTheVoiceOff) {
  FreshScreen();
  SetVoiceOn(false);
  headless::ClearSpeeches();
  headless::QueueClick(250, 38);
  headless::QueueKey(kKeyF1);
  headless::QueueKey("x");
  RegisterHelpKeyHook(HelpKeyHook);
  ArmHelpKeyHook(true);
  state.currentMenuChoice = 4;
  state.helpLineCount = 20;
  state.helpLines[15] = "Make the number.";
  RunScript(RunLorryGame);
  EXPECT_TRUE(headless::Speeches().empty());
}

TEST(Voice, SpeakerButtonTogglesTheVoiceAndShowsIt) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  // The red stroke of the crossed-out speaker crosses the cone here.
  auto crossedOut = [] { return headless::Pixel(409, 407) == 4; };
  for (bool on : {true, false}) {
    FreshScreen();
    SetVoiceOn(on);
    headless::ClearSpeeches();
    headless::QueueClick(410, 407);
    headless::QueueClick(320, 240, platform::kButtonRight);
    int entries = 6;
    ASSERT_TRUE(RunScript([&] { ShowPictureMenu(entries); }));
    EXPECT_EQ(0, entries);
    EXPECT_EQ(!on, VoiceOn());
    EXPECT_EQ(on, crossedOut());
    // Turning it off stops what was being said; turning it on says nothing.
    bool stopped = !headless::Speeches().empty() && headless::Speeches().back().text.empty();
    EXPECT_EQ(on, stopped);
    EXPECT_TRUE(Said().empty());
  }
}

TEST(Voice, StartsOffWhenTheCommandLineOrThePageAddressSaysSo) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  // The page address's voice=, as the browser gives it.
  struct Asked {
    const char* value;
    bool on;
  };
  for (const Asked& asked : {Asked{"1", true}, Asked{"yes", true}, Asked{"0", false}, Asked{"off", false},
                             Asked{"OFF", false}, Asked{"no", false}, Asked{"false", false}}) {
    headless::Reset();
    headless::SetPageParameters({{"voice", asked.value}});
    SettingsReport report;
    std::string problem;
    ASSERT_TRUE(ChooseSettings(Options{}, SettingsPlaces{}, settings, report, problem));
    EXPECT_TRUE(report.problems.empty()) << asked.value;
    ASSERT_NO_THROW(StartUp());
    EXPECT_EQ(asked.on, VoiceOn()) << asked.value;
  }
  settings = Settings{};
  headless::Reset();
  settings.voice = false;
  StartUp();
  EXPECT_FALSE(VoiceOn());
  settings.voice = true;
  headless::Reset();
  StartUp();
  ASSERT_TRUE(VoiceOn());
  SayNumber(1);
  ASSERT_EQ(1u, headless::Speeches().size());
  EXPECT_EQ("en", headless::Speeches()[0].language);
}

TEST(Voice, TextsReachTheVoicesCleanAndCapped) {
  struct Case {
    std::string text, speakable;
    const char* name;
  };
  const std::vector<Case> kCases = {
      {"16", "16", "digits"},
      {"zwölf, dieciséis, 10 €, 🎈", "zwölf, dieciséis, 10 €, 🎈", "two-, three- and four-byte characters"},
      {"a\tb\nc\x01" "d\x7f", "a b c d ", "control characters"},
      {std::string("a\0b", 3), "a b", "a NUL byte"},
      {"\xc2\x85x", "  x", "a C1 control"},
      {"\x80x\xff", " x ", "stray bytes"},
      {"\xc0\xaf", "  ", "an overlong slash"},
      {"\xed\xa0\x80", "   ", "a surrogate"},
      {"\xf4\x90\x80\x80", "    ", "past U+10FFFF"},
      {"ab\xc3", "ab ", "a character cut at the end"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.speakable, SpeakableText(c.text)) << c.name;
  // A long text is cut before a character, never inside one.
  std::string long1 = std::string(kSpeakableBytesMax - 1, 'a') + "é";
  EXPECT_EQ(std::string(kSpeakableBytesMax - 1, 'a'), SpeakableText(long1));
  EXPECT_EQ(kSpeakableBytesMax, SpeakableText(std::string(100000, 'x')).size());

  // Blank text only stops what is being said.
  FreshScreen();
  Say(" \x01 ");
  ASSERT_EQ(1u, headless::Speeches().size());
  EXPECT_EQ("", headless::Speeches()[0].text);
}

namespace {

// The voice off, a voice that answers at once, and one that takes 50 ms for
// every text it is given and every stop.
struct VoiceCase {
  bool voice;
  double callTime;
};
constexpr VoiceCase kVoiceCases[] = {{false, 0}, {true, 0}, {true, 0.05}};

}  // namespace

TEST(Voice, SignalsKeepTheirTimingWhenTheVoiceIsSlowToAnswer) {
  // Each signal's colour changes, in time from its own first one, with each
  // voice: the same. A signal that waited on the voice, or timed its
  // flashes from a call to it, would move.
  std::vector<std::vector<double>> timings;
  for (const VoiceCase& c : kVoiceCases) {
    FreshScreen();
    SetVoiceOn(c.voice);
    headless::ClearSpeeches();
    headless::SetSpeechCallTime(c.callTime);
    std::vector<double> timing;
    auto signal = [&](void (*run)()) {
      std::size_t from = headless::PaletteChanges().size();
      run();
      const auto& changes = headless::PaletteChanges();
      ASSERT_LT(from, changes.size());
      for (std::size_t i = from; i < changes.size(); ++i) timing.push_back(changes[i].at - changes[from].at);
    };
    SayNumber(7);
    signal(SignalCorrect);
    SayNumber(8);
    signal(SignalWrong);
    timings.push_back(timing);
    EXPECT_EQ(c.voice ? (std::vector<std::string>{"7", "8"}) : std::vector<std::string>{}, Said());
  }
  // Eight changes of the right answer's signal, six of the wrong one's.
  ASSERT_EQ(14u, timings[0].size());
  EXPECT_EQ(timings[0], timings[1]);
  EXPECT_EQ(timings[0], timings[2]);
}

TEST(Voice, ARightAnswerKeepsItsFlashesWhenTheVoiceSayingItsNumberIsSlow) {
  // The counting game answered right as a child types it, the digits then
  // Enter: the number is said in the signal's long last flash. The
  // background's eight changes and the three tones, timed from the first
  // flash, are the same with each voice.
  std::vector<std::vector<double>> timings;
  for (const VoiceCase& c : kVoiceCases) {
    FreshScreen();
    SetVoiceOn(c.voice);
    headless::SetSpeechCallTime(c.callTime);
    state.difficultyLevel = 1;
    state.currentMenuChoice = 2;
    std::string target;
    script::steps = {[&] {
      int targets = 0;
      for (const auto& column : state.itemGrid)
        for (int cell : column) targets += cell != 0;
      target = std::to_string(targets);
      headless::QueueText(target);
      headless::QueueKey(kKeyEnter);
    }};
    headless::SetScriptSource(script::NextStep);
    RunScript(RunCountingGame);
    headless::SetScriptSource(nullptr);
    headless::SetSpeechCallTime(0);

    const std::vector<double> greens = GreenFlashTimes();
    ASSERT_EQ(4u, greens.size()) << c.callTime;
    std::vector<double> timing;
    for (const auto& change : headless::PaletteChanges())
      if (change.colour == 0 && change.at >= greens[0] && timing.size() < 8) timing.push_back(change.at - greens[0]);
    for (const auto& sound : headless::Sounds())
      if (sound.hz == 3000) timing.push_back(sound.at - greens[0]);
    timings.push_back(timing);
    // Said as the long flash starts.
    if (c.voice) {
      ASSERT_EQ(target, Said().back());
      EXPECT_NEAR(greens[3], SaidAt(Said().size() - 1), 0.0015) << c.callTime;
    }
  }
  ASSERT_EQ(11u, timings[0].size());
  for (std::size_t c = 1; c < timings.size(); ++c) {
    ASSERT_EQ(timings[0].size(), timings[c].size());
    for (std::size_t i = 0; i < timings[0].size(); ++i) EXPECT_NEAR(timings[0][i], timings[c][i], 1e-6) << c << ", " << i;
  }
}

TEST(Voice, EachLanguageReadsTheHelpPageAsShownAndTheMenuButtonSwitchesTheVoice) {
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  for (int language = 0; language < LanguageCount(); ++language) {
    FreshScreen();
    LoadHelpText();
    SetLanguage(language);
    std::string english;
    for (int n = 16; n <= 20; ++n) english += (n > 16 ? "\n" : "") + state.helpLines[n - 1];
    std::string shown;
    EXPECT_EQ(language != 0, Translate("help page", english, shown));
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    headless::QueueKey("x");
    int page = 4;
    ASSERT_TRUE(RunScript([&] { ShowHelpPage(page); }));
    ASSERT_FALSE(headless::Speeches().empty());
    EXPECT_EQ(shown + " ", headless::Speeches()[0].text) << LanguageCode(language);
    // The language's voice; none for a language espeak-ng cannot say.
    EXPECT_EQ(LanguageVoice(language), headless::Speeches()[0].language);
    EXPECT_EQ(LanguageHasVoice(language), !LanguageVoice(language).empty());
  }
  // A language chosen with the menu's language button speaks in its voice.
  FreshScreen();
  SetLanguage(0);
  headless::QueueClick(330, 407);
  headless::QueueKey(std::string("\0M", 2));
  headless::QueueKey(kKeyEnter);
  headless::QueueClick(320, 240, platform::kButtonRight);
  int entries = 6;
  ASSERT_TRUE(RunScript([&] { ShowPictureMenu(entries); }));
  EXPECT_NE(0, CurrentLanguage());
  SayNumber(5);
  EXPECT_EQ(LanguageVoice(CurrentLanguage()), headless::Speeches().back().language);
  SetLanguage(0);
}
