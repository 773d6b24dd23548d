// Every number 0-99 as the voice is given it, against the word the language
// writes: the catalogue's for 0-19 (ICU's, but for the number-word test's
// exceptions), ICU's spelled-out number above. espeak-ng's phonemes for the
// two (espeak_TextToPhonemes) must say the same word, or the language keeps
// the digits through a row below, with its reason.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <string>

#include "language/languages.h"
#include "language/spoken_numbers.h"
#include "language/table.h"
#include "language/texts.h"
#include "tests/words/icu_words.h"

namespace {

// Where espeak-ng's digits say a number otherwise than its word, and the
// digits are right: espeak-ng reads the word by its spelling rules worse, or
// ICU's word is not the one the language says.
struct KeptDigits {
  const char* code;
  int first, last;
  const char* reason;
};
constexpr KeptDigits kKeptDigits[] = {
    // Code  First  Last  Reason
    {"fr", 81, 99, "the word is read with a liaison t in quatre-vingt-quatre that no one says"},
    {"ca", 21, 29, "the word is read vini for vint-i-"},
    {"sv", 14, 69, "the words are read by their letters: fjorton, arton, fyrtio without ö, fyrtionio broken up"},
    {"da", 2, 99, "the words are read with the g of og and the d of halvtreds, which are silent"},
    {"is", 6, 99, "the same words; the digits keep sex's [xs] and og's [ɣ], the word loses them"},
    {"pl", 30, 49, "the same words: -ści is written c; in the number list and ts; by the rules"},
    {"sl", 21, 99, "ICU 72 says 21 as dvaset ena; Slovenian says enaindvajset, as the digits do"},
    {"el", 5, 95, "the same words; the word loses the nasal of ντ ([nd]), which the digits keep"},
    {"az", 60, 89, "ICU 72 writes atmış and səqsən; Azerbaijani says altmış and səksən, as the digits do"},
    {"vi", 24, 94, "the digits say bốn after the tens, ICU tư: both are said, bốn the more common"},
    {"ka", 38, 98, "ICU 72 misspells eighteen in its compounds (თრვამეტი for თვრამეტი)"},
    {"bs", 16, 16, "the digits say šesnaest, as it is said; the word is read with its silent t"},
    {"am", 12, 99, "ICU 72 makes the tens as 'two ten'; Amharic says ሃያ, ሰላሳ, as the digits do"},
    {"ar", 3, 99, "the same words; the word is read with its ة as t, the digits say it as a child does, in pause"},
    {"fa", 9, 99, "the word نه is read na (no), the digits say noh; the digits join the tens with the spoken o"},
    {"ur", 11, 18, "the same words; the digits keep the final ہ as h, the word drops it"},
    {"hi", 5, 94, "the same words, written with other marks for the nasal vowels and the final h"},
    {"mr", 4, 4, "the same word: the digits write its first sound tS, the word's rules c"},
    {"ta", 91, 99, "the digits say the compound தொண்ணூற்று; ICU 72 writes தொண்ணூறு apart"},
    {"ko", 1, 98, "the same words: the digits write ㄹ as R, the word's rules as L"},
};

bool Kept(const std::string& code, int number) {
  for (const KeptDigits& row : kKeptDigits)
    if (code == row.code && number >= row.first && number <= row.last) return true;
  return false;
}

std::string Phonemes(const std::string& text) {
  const void* at = text.c_str();
  std::string all;
  while (at != nullptr) {
    const char* part = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
    if (part != nullptr) all += part;
  }
  return all;
}

// What of espeak-ng's phonemes tells one number word from another: the
// consonants, with voicing, length, palatalisation and the kind of r set
// aside. Its number lists (for digits) and its spelling rules (for words)
// write the same word with other vowels, stresses, assimilations and pauses.
std::string Consonants(const std::string& phonemes) {
  // Kept as    From
  constexpr const char* kAlike[][2] = {
      {"t", "d"}, {"p", "b"}, {"k", "gQc"}, {"s", "z"}, {"f", "v"}, {"S", "Z"},
      {"r", "R*"}, {"h", "xC"}, {"n", "N"}, {"l", "L"},
  };
  std::string out;
  for (char c : phonemes) {
    // Vowels, glides, stress, tone, length and pause marks.
    if (std::string("aeiouyAEIOUVYW&@0123456789jw',:;-_ \n|#!=~^?%[.\"").find(c) != std::string::npos) continue;
    for (const auto& alike : kAlike)
      if (std::string(alike[1]).find(c) != std::string::npos) c = alike[0][0];
    if (out.empty() || out.back() != c) out += c;
    // A long affricate written twice (tsts for ts:).
    if (out.size() >= 4 && out.compare(out.size() - 2, 2, out, out.size() - 4, 2) == 0 && out[out.size() - 2] == 't')
      out.resize(out.size() - 2);
  }
  return out;
}

// The word the language writes for number: the catalogue's up to 19, ICU's
// above (in the catalogue's spellings); "" where ICU has no rules.
std::string WrittenWord(int language, int number) {
  if (number < 20) return NumberWordIn(language, number);
  const std::string code = LanguageCode(language), locale = IcuLocale(code);
  if (!IcuSpellsOut(locale)) return "";
  return Respelled(code, IcuWord(locale, number));
}

// The word as espeak-ng is given it in the comparison: Ukrainian's
// apostrophe (U+02BC, as the CLDR writes it) as the ASCII one, which the voice
// knows; the modifier letter is read out as a name.
std::string ForComparison(const std::string& word) { return ReplacedAll(word, "\u02BC", "'"); }

class SpokenNumbers : public testing::Test {
 protected:
  // Phonemes need the data and a voice, not an audio output (which would
  // look for a sound server).
  static void SetUpTestSuite() {
    espeak_ng_InitializePath(nullptr);
    ready = espeak_ng_Initialize(nullptr) == ENS_OK;
  }
  void SetUp() override { ASSERT_TRUE(ready) << "espeak-ng does not start (espeak-ng-data missing?)"; }
  static bool ready;
};
bool SpokenNumbers::ready = false;

}  // namespace

TEST_F(SpokenNumbers, EveryNumberIsSaidAsTheWordTheLanguageWrites) {
  for (int language = 0; language < LanguageCount(); ++language) {
    const std::string code = LanguageCode(language), voice = LanguageVoice(language);
    if (voice.empty()) continue;
    ASSERT_EQ(espeak_SetVoiceByName(voice.c_str()), EE_OK) << code << ": espeak-ng has no voice " << voice;
    NumberTexts texts;
    SpokenNumberTexts(language, texts);
    for (int number = 0; number < kNumberTextCount; ++number) {
      const std::string word = WrittenWord(language, number);
      if (word.empty()) {
        // No word to compare with (ICU has no rules for the language): the
        // voice must at least not say the number as a row of digits.
        const std::string apart = number < 10 ? "" : std::to_string(number / 10) + " " + std::to_string(number % 10);
        EXPECT_TRUE(!texts[number].empty() || apart.empty() ||
                    Consonants(Phonemes(std::to_string(number))) != Consonants(Phonemes(apart)))
            << code << " " << number << ": said digit by digit; say its word (language/spoken_numbers.cpp)";
        continue;
      }
      if (!texts[number].empty()) {
        EXPECT_EQ(texts[number], word) << code << " " << number << ": a word the language does not write";
        continue;
      }
      const std::string digits = Phonemes(std::to_string(number)), written = Phonemes(ForComparison(word));
      if (Consonants(digits) == Consonants(written) || Kept(code, number)) continue;
      ADD_FAILURE() << code << " " << number << ": the digits are said [" << digits << "], " << word << " ["
                    << written << "]; say the word (language/spoken_numbers.cpp) or keep the digits with a reason here";
    }
  }
}

TEST_F(SpokenNumbers, EveryKeptDigitsRowStillMatters) {
  for (const KeptDigits& row : kKeptDigits) {
    const int language = LanguageOfName(row.code);
    // A language of the table that po/LINGUAS leaves out keeps its rows.
    ASSERT_TRUE(language >= 0 || FindLanguageRow(row.code) != nullptr) << row.code;
    if (language < 0) continue;
    ASSERT_EQ(espeak_SetVoiceByName(LanguageVoice(language).c_str()), EE_OK) << row.code;
    NumberTexts texts;
    SpokenNumberTexts(language, texts);
    bool differs = false;
    for (int number = row.first; number <= row.last; ++number) {
      const std::string word = WrittenWord(language, number);
      EXPECT_TRUE(texts[number].empty()) << row.code << " " << number << ": both said as its word and kept as digits";
      differs |= !word.empty() && Consonants(Phonemes(std::to_string(number))) != Consonants(Phonemes(ForComparison(word)));
    }
    EXPECT_TRUE(differs) << row.code << " " << row.first << "-" << row.last << ": the digits say the words now; drop the row";
  }
}

TEST(SpokenNumberTexts, WordsInRangesAndNothingBeyond) {
  // English says every number as digits; Welsh every number as its word,
  // the catalogue's up to 19, the table's above.
  NumberTexts texts;
  SpokenNumberTexts(0, texts);
  for (const std::string& text : texts) EXPECT_EQ(text, "");
  const int welsh = LanguageOfName("cy");
  SpokenNumberTexts(welsh, texts);
  EXPECT_EQ(texts[0], NumberWordIn(welsh, 0));
  EXPECT_EQ(texts[19], NumberWordIn(welsh, 19));
  EXPECT_EQ(texts[20], "dau ddeg");
  EXPECT_EQ(texts[99], "naw deg naw");
}
