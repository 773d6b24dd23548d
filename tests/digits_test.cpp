// The child's digits: each language's set (and its region's), the figures
// the segment digits draw in the other sets, the printed numbers and the
// keys that type them.
#include <string>

#include "language/languages.h"
#include "language/table.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/digits.h"
#include "toolkit/widgets.h"

TEST(Digits, EachLanguageAndRegionHasItsSetAndTheSettingGivesWesternEverywhere) {
  const struct {
    const char* language;
    const char* locale;
    int digits;
  } kCases[] = {
      // Language  Locale          Digits
      {"ar", "ar_EG.UTF-8", kArabDigits},
      {"ar", "", kArabDigits},
      {"ar", "ar_MA.UTF-8", kLatnDigits},  // the Maghreb and the Emirates count in 0-9
      {"ar", "ar-DZ", kLatnDigits},
      {"ar", "ar_TN", kLatnDigits},
      {"ar", "ar_AE", kLatnDigits},
      {"fa", "fa_IR", kArabextDigits},
      {"ur", "ur_PK", kLatnDigits},
      {"hi", "", kLatnDigits},
      {"mr", "", kDevaDigits},
      {"bn", "bn_BD", kBengDigits},
      {"de", "de_AT", kLatnDigits},
  };
  for (const auto& c : kCases) {
    const int language = LanguageOfName(c.language);
    if (language < 0) continue;  // not in po/LINGUAS
    EXPECT_EQ(c.digits, LanguageDigitSet(language, c.locale)) << c.language << " " << c.locale;
  }
  // The setting, and the region the --lang value names.
  const int arabic = LanguageOfName("ar");
  if (arabic < 0) GTEST_SKIP() << "Arabic is not in po/LINGUAS";
  ResetProgramState();
  settings.language = "ar_MA";
  SetLanguage(arabic);
  EXPECT_EQ(kLatnDigits, CurrentDigitSet());
  settings.language = "ar";
  SetLanguage(arabic);
  EXPECT_EQ(kArabDigits, CurrentDigitSet());
  settings.digits = kDigitsWestern;
  SetLanguage(arabic);
  EXPECT_EQ(kLatnDigits, CurrentDigitSet());
  settings = DefaultSettings();
  SetLanguage(0);
}

TEST(Digits, PrintedNumbersAndKeysFollowTheSet) {
  SetDigitSet(kArabDigits);
  EXPECT_EQ(" \u0661\u0662 ", ShownDigits(" 12 "));
  SetDigitSet(kBengDigits);
  EXPECT_EQ("\u09E9", ShownDigits("3"));
  SetDigitSet(kLatnDigits);
  EXPECT_EQ("12", ShownDigits("12"));
  // 0-9 and every set's digits type their value, whatever set is shown.
  const struct {
    const char* key;
    int digit;
  } kKeys[] = {{"7", 7}, {"\u0663", 3}, {"\u06F4", 4}, {"\u096F", 9}, {"\u09E6", 0}, {"a", -1}, {"", -1},
               {"\u0663\u0663", -1}, {"\xD9", -1}};
  for (const auto& k : kKeys) EXPECT_EQ(k.digit, DigitOfKey(k.key)) << k.key;
  // The printer has a glyph for every digit of every set.
  for (char32_t zero : {U'0', char32_t{0x0660}, char32_t{0x06F0}, char32_t{0x0966}, char32_t{0x09E6}})
    for (char32_t d = 0; d < 10; ++d) EXPECT_NE(nullptr, GlyphOf(zero + d)) << std::hex << zero + d;
}

TEST(Digits, EveryFigureIsInkedInsideItsCellAndTheDigitsDiffer) {
  // At the sizes the game draws them: the matching numerals, the pad, the lorry's target.
  const struct {
    int t, s;
  } kSizes[] = {{3, 7}, {3, 5}, {10, 20}, {2, 5}};
  for (int set = kArabDigits; set < kDigitSetCount; ++set)
    for (const auto& size : kSizes) {
      std::vector<std::vector<int>> seen;
      for (int digit = 0; digit < 10; ++digit) {
        FreshScreen();
        SetDigitSet(set);
        const int x = 100, y = 100, right = x + size.s + 2 * size.t, bottom = y + 2 * size.s + 3 * size.t;
        DrawDigit(x, y, size.t, size.s, 5, digit, 0);
        std::vector<int> ink;
        for (int py = y - 20; py <= bottom + 20; ++py)
          for (int px = x - 20; px <= right + 20; ++px) {
            const bool inside = px >= x && px <= right && py >= y && py <= bottom;
            if (headless::Pixel(px, py) == 5) {
              EXPECT_TRUE(inside) << "set " << set << " digit " << digit << " at " << px << "," << py;
              ink.push_back(py * 640 + px);
            }
          }
        EXPECT_FALSE(ink.empty()) << "set " << set << " digit " << digit;
        for (const auto& other : seen) EXPECT_NE(other, ink) << "set " << set << " digit " << digit;
        seen.push_back(ink);
      }
    }
  SetDigitSet(kLatnDigits);
}
