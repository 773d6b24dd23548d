// How the answer signals show with --flash and --symbols: the band round the
// edge, no flash at all, the tick and the cross; the tones and waits the same
// in every way, the screen put back to the pixel; and the voice stopped as
// the first tone starts, a right answer said only after its last tone.
#include <algorithm>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "platform/overlay.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/marks.h"
#include "toolkit/speech.h"
#include "toolkit/widgets.h"

namespace {

// What the signal showed at each clock read: the band at the screen's
// corner, the symbol's middle and corner, and colour 0's red and green.
struct Look {
  double at;
  int band, middle, symbolCorner, red, green;
};
std::vector<Look> looks;
void LookNow() {
  int red, green, blue;
  platform::GetPaletteLevels(0, red, green, blue);
  looks.push_back({headless::Now(), platform::overlay::ShadeAt(3, 3), platform::overlay::ShadeAt(320, 240),
                   platform::overlay::ShadeAt(kSymbolLeft + 8, kSymbolTop + 8), red, green});
}

struct StyleCase {
  const char* name;
  int flash;
  bool symbols;
  bool bandExpected, paletteExpected, symbolExpected;
};
const StyleCase kStyles[] = {
    // Name              Flash         Symbols Band   Palette Symbol
    {"full", kFlashFull, false, false, true, false},
    {"full, symbols", kFlashFull, true, false, true, true},
    // The band's green and red alone tell too little apart: the symbol comes with it.
    {"border", kFlashBorder, false, true, false, true},
    {"border, symbols", kFlashBorder, true, true, false, true},
    {"off", kFlashOff, false, false, false, true},
};

// Plays a signal in a style over a drawn screen: the looks, the tones' times from its start.
void PlaySignal(const StyleCase& style, void (*signal)(), std::vector<double>& tones, std::vector<int>& before,
                std::vector<int>& after) {
  settings = Settings{};
  settings.flash = style.flash;
  settings.symbols = style.symbols;
  FreshScreen();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) SetPixel(x, y, (x / 9 + y / 13) % 16);
  before = ScreenPixels();
  looks.clear();
  headless::SetClockWatch(LookNow);
  const double start = headless::Now();
  signal();
  headless::SetClockWatch(nullptr);
  after = ScreenPixels();
  tones.clear();
  for (const auto& sound : headless::Sounds()) tones.push_back(sound.at - start);
  settings = Settings{};
}

}  // namespace

TEST(SignalStyle, EachWayOfFlashingKeepsTheTonesAndPutsBackEveryPixel) {
  for (void (*signal)() : {static_cast<void (*)()>(SignalCorrect), SignalWrong}) {
    std::vector<double> tonesAsUsual;
    for (const StyleCase& style : kStyles) {
      std::vector<double> tones;
      std::vector<int> before, after;
      PlaySignal(style, signal, tones, before, after);
      if (tonesAsUsual.empty()) tonesAsUsual = tones;
      EXPECT_EQ(tonesAsUsual, tones) << style.name;
      EXPECT_EQ(before, after) << style.name;
      bool band = false, palette = false, symbolAlways = true;
      for (const Look& look : looks) {
        band |= look.band != platform::kShadeNone;
        palette |= look.red == 63 || look.green == 63;
        symbolAlways &= look.middle != platform::kShadeNone && look.symbolCorner == platform::kShadeWhite;
        // The band never reaches the middle.
        if (!style.symbolExpected) {
          EXPECT_EQ(platform::kShadeNone, look.middle) << style.name;
        }
      }
      EXPECT_EQ(style.bandExpected, band) << style.name;
      EXPECT_EQ(style.paletteExpected, palette) << style.name;
      EXPECT_EQ(style.symbolExpected, symbolAlways && !looks.empty()) << style.name;
      // Nothing is left over the picture.
      int first, last;
      platform::overlay::CoveredRows(first, last);
      EXPECT_GT(first, last) << style.name;
    }
  }
}

TEST(SignalStyle, TheBandFlashesWithTheTonesOnTheEdgeOnly) {
  std::vector<double> tones;
  std::vector<int> before, after;
  PlaySignal(kStyles[2], SignalWrong, tones, before, after);
  // Red from each buzz for 0.3 s, 16 pixels wide round the edge.
  std::vector<double> starts;
  int shade = platform::kShadeNone;
  for (const Look& look : looks) {
    if (look.band != shade && look.band == platform::kShadeRed) starts.push_back(look.at - looks.front().at);
    shade = look.band;
  }
  ASSERT_EQ(3u, starts.size());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.5 * i, starts[i], 0.02);
  ShowBorderBand(platform::kShadeRed);
  EXPECT_EQ(platform::kShadeRed, platform::overlay::ShadeAt(kBorderBandWidth - 1, 240));
  EXPECT_EQ(platform::kShadeNone, platform::overlay::ShadeAt(kBorderBandWidth, 240));
  EXPECT_EQ(platform::kShadeRed, platform::overlay::ShadeAt(320, 479));
  ShowBorderBand(platform::kShadeNone);
}

TEST(SignalStyle, TheTickAndTheCrossAreBlackOnWhiteAtLeast64Square) {
  FreshScreen();
  for (int symbol : {kTickSymbol, kCrossSymbol}) {
    ShowAnswerSymbol(symbol);
    int black = 0, white = 0, left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int shade = platform::overlay::ShadeAt(x, y);
        if (shade == platform::kShadeNone) continue;
        EXPECT_TRUE(shade == platform::kShadeBlack || shade == platform::kShadeWhite);
        black += shade == platform::kShadeBlack;
        white += shade == platform::kShadeWhite;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    EXPECT_GE(right - left + 1, 64);
    EXPECT_GE(bottom - top + 1, 64);
    EXPECT_NEAR(320, (left + right + 1) / 2, 1);
    EXPECT_NEAR(240, (top + bottom + 1) / 2, 1);
    EXPECT_GT(black, 1000);
    EXPECT_GT(white, 2000);
    ShowBorderBand(symbol == kTickSymbol ? platform::kShadeGreen : platform::kShadeRed);
    SaveShot(symbol == kTickSymbol ? "tick-and-green-band" : "cross-and-red-band");
    ShowBorderBand(platform::kShadeNone);
    ShowAnswerSymbol(kNoSymbol);
  }
}

TEST(SignalStyle, ASignalStopsWhatIsSaidAsItsFirstToneStartsAndARightAnswerIsSaidAfterItsTones) {
  for (const StyleCase& style : kStyles) {
    settings = Settings{};
    settings.flash = style.flash;
    settings.symbols = style.symbols;
    FreshScreen();
    SayNumber(7);
    const double start = headless::Now();
    SignalWrong();
    SayNumber(8);
    SignalCorrect("5");
    const auto& speeches = headless::Speeches();
    const auto& tones = headless::Sounds();
    ASSERT_EQ(5u, speeches.size()) << style.name;
    ASSERT_EQ(6u, tones.size()) << style.name;
    EXPECT_EQ("7", speeches[0].text);
    // The stop comes with the first buzz.
    EXPECT_EQ("", speeches[1].text);
    EXPECT_NEAR(tones[0].at, speeches[1].at, 0.0015) << style.name;
    EXPECT_NEAR(start, speeches[1].at, 0.0015) << style.name;
    // The right answer's signal stops the 8 with its first bright tone, and
    // says its own number once the third is over, as the long flash starts
    // half a second after the third tone.
    EXPECT_EQ("", speeches[3].text);
    EXPECT_NEAR(tones[3].at, speeches[3].at, 0.0015) << style.name;
    EXPECT_EQ("5", speeches[4].text);
    EXPECT_GT(speeches[4].at, tones[5].at + tones[5].ticks / 18.2) << style.name;
    EXPECT_NEAR(tones[5].at + 0.5, speeches[4].at, 0.005) << style.name;
  }
  settings = Settings{};
}

TEST(SignalStyle, ADigitTypedJustBeforeEnterIsCutByTheFirstBuzz) {
  FreshScreen();
  state.difficultyLevel = 1;
  state.currentMenuChoice = 2;
  // Level 1 never has more than 6: 9 is wrong.
  headless::QueueText("9\r");
  RunScript(RunCountingGame);
  const auto& speeches = headless::Speeches();
  const auto& sounds = headless::Sounds();
  ASSERT_FALSE(sounds.empty());
  ASSERT_EQ(100, sounds[0].hz);
  double saidAt = -1, stoppedAt = -1;
  for (const auto& speech : speeches) {
    if (speech.text == "9") saidAt = speech.at;
    if (speech.text.empty() && saidAt >= 0 && stoppedAt < 0) stoppedAt = speech.at;
  }
  ASSERT_GE(saidAt, 0);
  EXPECT_NEAR(sounds[0].at, stoppedAt, 0.0015);
}
