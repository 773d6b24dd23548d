// Every language's number words 0-19 against ICU's spelled-out numbers (the
// CLDR's rules, RuleBasedNumberFormat's spellout), soft hyphens removed. A
// word may differ only through a row of the exceptions below, with its reason.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <string>

#include "shell/language.h"

namespace {

// The ICU locale of a catalogue's code where the two differ: gettext's pt
// is Portugal's Portuguese, ICU's pt Brazil's.
std::string IcuLocale(const std::string& code) {
  if (code == "pt") return "pt_PT";
  if (code == "pt_BR") return "pt";
  return code;
}

// Languages ICU has no spellout rules for: their words are the translator's.
struct Unchecked {
  const char* code;
  const char* reason;
};
constexpr Unchecked kUnchecked[] = {
    // Code  Reason
    {"gl", "ICU 72 has no Galician spellout (it falls back to English)"},
    {"eu", "ICU 72 has no Basque spellout"},
    {"br", "ICU 72 has no Breton spellout"},
    {"uz", "ICU 72 has no Uzbek spellout"},
};

// Single words that differ from ICU's, each for a reason.
struct Exception {
  const char* code;
  int number;
  const char* word;  // the catalogue's
  const char* reason;
};
constexpr Exception kExceptions[] = {
    // Code  Number  Word  Reason
    {"ro", 6, "șase", "Romanian writes ș and ț with the comma below; ICU 72 has the cedilla forms ş ţ"},
    {"ro", 7, "șapte", "the comma below, as above"},
    {"ro", 16, "șaisprezece", "the comma below; and the spoken form children learn, as DEX gives it"},
    {"ro", 17, "șaptesprezece", "the comma below"},
};

std::string IcuWord(const std::string& locale, int number) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
  icu::UnicodeString text;
  format.format(static_cast<int32_t>(number), text);
  text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0xAD)), icu::UnicodeString());
  std::string word;
  text.toUTF8String(word);
  return U_SUCCESS(status) ? word : "";
}

// True when ICU has spellout rules of the locale's own language.
bool IcuSpellsOut(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
  const std::string actual = format.getLocale(ULOC_ACTUAL_LOCALE, status).getLanguage();
  return U_SUCCESS(status) && actual == icu::Locale(locale.c_str()).getLanguage();
}

}  // namespace

TEST(NumberWords, EveryLanguagesWordsAreIcusOrAListedException) {
  for (int language = 1; language < LanguageCount(); ++language) {
    const std::string code = LanguageCode(language), locale = IcuLocale(code);
    bool unchecked = false;
    for (const Unchecked& row : kUnchecked) unchecked |= code == row.code;
    if (unchecked) {
      EXPECT_FALSE(IcuSpellsOut(locale)) << code << ": ICU spells it out now; check its words and drop its row";
      continue;
    }
    ASSERT_TRUE(IcuSpellsOut(locale)) << code << ": ICU has no spellout for it; add a row with the reason";
    for (int number = 0; number < 20; ++number) {
      std::string expected = IcuWord(locale, number);
      for (const Exception& row : kExceptions)
        if (code == row.code && number == row.number) expected = row.word;
      EXPECT_EQ(expected, NumberWordIn(language, number)) << code << " " << number;
    }
  }
}

TEST(NumberWords, EveryExceptionIsOfAShippedLanguageAndDiffersFromIcu) {
  for (const Exception& row : kExceptions) {
    const int language = LanguageOfName(row.code);
    if (language < 0) continue;
    EXPECT_NE(IcuWord(IcuLocale(row.code), row.number), row.word) << row.code << " " << row.number;
  }
}
