// Every language's number words 0-19 against ICU's spelled-out numbers (the
// CLDR's rules, RuleBasedNumberFormat's spellout), soft hyphens removed. A
// word may differ only through a row of the exceptions below, with its reason.
#include <gtest/gtest.h>
#include <string>

#include "language/languages.h"
#include "language/texts.h"
#include "tests/words/icu_words.h"

namespace {

// Languages ICU has no spellout rules for: their words are the translator's.
struct Unchecked {
  // Compared with LanguageCode as it stands, so a row takes the catalogue's code and not the ICU
  // locale that IcuLocale makes of it (pt, not pt_PT).
  const char* code;
  const char* reason;
};
constexpr Unchecked kUnchecked[] = {
    // Code  Reason
    {"gl", "ICU 72 has no Galician spellout (it falls back to English)"},
    {"eu", "ICU 72 has no Basque spellout"},
    {"br", "ICU 72 has no Breton spellout"},
    {"uz", "ICU 72 has no Uzbek spellout"},
    {"ur", "ICU 72 has no Urdu spellout (it falls back to English)"},
    {"bn", "ICU 72 has no Bengali spellout (it falls back to English)"},
    {"mr", "ICU 72 has no Marathi spellout (it falls back to English)"},
};

// Single words that differ from ICU's, each for a reason.
struct Exception {
  const char* code;
  // Only 0-19 are compared, so a row with a number outside that range would never be applied.
  int number;
  const char* word;  // the catalogue's
  const char* reason;
};
constexpr Exception kExceptions[] = {
    // Code  Number  Word  Reason
    {"sl", 14, "štirinajst", "the standard word; ICU 72 has the spoken short form štrinajst"},
    {"sl", 18, "osemnajst", "the standard word; ICU 72 has the dialect form asemnajst"},
    {"ka", 18, "თვრამეტი", "the Georgian word; ICU 72 misspells it თრვამეტი"},
    {"hy", 10, "տասը", "ten said alone; ICU 72 has տասն, the form ten takes in compounds (տասնմեկ)"},
    {"is", 7, "sjö", "the Icelandic seven; ICU 72 writes sjó, which is \"sea\""},
    {"id", 0, "nol", "the word taught at school and said for the digit; ICU 72 has kosong (\"empty\")"},
    {"ar", 11, "أحد عشر", "the masculine counting form, as 12-19 are; ICU 72 has the feminine إحدى with the masculine عشر"},
    {"zh_CN", 0, "零", "the word a child learns, ICU's cardinal zero; its numbering has 〇, the digit of dates"},
    {"zh_TW", 0, "零", "the word a child learns, ICU's cardinal zero; its numbering has 〇, the digit of dates"},
    {"ko", 0, "영", "ICU's Sino-Korean cardinal zero; its numbering has 공, the digit of telephone numbers"},
};

}  // namespace

TEST(NumberWords, EveryLanguagesWordsAreIcusOrAListedException) {
  // Starts at 1, so language 0, English, is not compared with ICU.
  for (int language = 1; language < LanguageCount(); ++language) {
    const std::string code = LanguageCode(language), locale = IcuLocale(code);
    bool unchecked = false;
    for (const Unchecked& row : kUnchecked) unchecked |= code == row.code;
    if (unchecked) {
      // A listed language must still lack rules of its own, so a row cannot outlive the gap it
      // stands for.
      EXPECT_FALSE(IcuSpellsOut(locale)) << code << ": ICU spells it out now; check its words and drop its row";
      continue;
    }
    // Without this check a fallback's words would be taken for the language's own. The assertion
    // ends the whole test, so the languages after this one go uncompared until it holds.
    ASSERT_TRUE(IcuSpellsOut(locale)) << code << ": ICU has no spellout for it; add a row with the reason";
    for (int number = 0; number < 20; ++number) {
      // The respellings run over the whole word in table order: Japanese 11, 十一, becomes 十いち and
      // then じゅういち. An exception below replaces the result outright, so its word must already be
      // in the catalogue's spelling.
      std::string expected = Respelled(code, IcuWord(locale, number));
      for (const Exception& row : kExceptions)
        if (code == row.code && number == row.number) expected = row.word;
      EXPECT_EQ(expected, NumberWordIn(language, number)) << code << " " << number;
    }
  }
}

TEST(NumberWords, EveryExceptionChangesAWordOfICUs) {
  // Compared with ICU's word before any respelling; a row equal to it would change nothing.
  for (const Exception& row : kExceptions)
    EXPECT_NE(IcuWord(IcuLocale(row.code), row.number), row.word) << row.code << " " << row.number;
  for (const Respelling& row : kRespellings) {
    bool found = false;
    // Searches the word without Respelled, which would already have replaced the spelling looked
    // for. One number with it is enough: the Amharic row ends in a space, so it matches compounds
    // and not ten alone.
    for (int number = 0; number < 20; ++number)
      found |= IcuWord(IcuLocale(row.code), number).find(row.icu) != std::string::npos;
    EXPECT_TRUE(found) << row.code << ": ICU has no " << row.icu << " now; drop its row";
  }
}
