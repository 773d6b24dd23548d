// ICU's spelled-out numbers (the CLDR's rules, RuleBasedNumberFormat's
// spellout) for a catalogue's language, for the number-word test and the
// spoken-number measurement; ICU is needed by them only, never by the game.
#pragma once

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <string>

// The ICU locale of a catalogue's code where the two differ: gettext's pt
// is Portugal's Portuguese, ICU's pt Brazil's.
inline std::string IcuLocale(const std::string& code) {
  if (code == "pt") return "pt_PT";
  if (code == "pt_BR") return "pt";
  return code;
}

// ICU's word for number in locale, soft hyphens removed; "" when ICU fails.
inline std::string IcuWord(const std::string& locale, int number) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
  icu::UnicodeString text;
  format.format(static_cast<int32_t>(number), text);
  text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0xAD)), icu::UnicodeString());
  std::string word;
  text.toUTF8String(word);
  return U_SUCCESS(status) ? word : "";
}

// Spellings ICU has for a language's words and the catalogue's instead,
// within every word, each for a reason.
struct Respelling {
  const char* code;
  const char* icu;
  const char* ours;
  const char* reason;
};
inline constexpr Respelling kRespellings[] = {
    // Code  ICU 72  Ours  Reason
    {"ro", "ş", "ș", "Romanian writes s with the comma below; ICU 72 has the cedilla form"},
    {"be", "i", "і", "ICU 72's 'one' has the Latin i where Belarusian writes its own і (U+0456)"},
    {"am", "አስር ", "አስራ ", "Amharic joins ten to the ones of 11-19 as አስራ; ICU 72 writes the bare አስር"},
    {"ar", "إثن", "اثن", "the alif of two (اثنان, اثنا عشر) takes no hamza; ICU 72 writes one"},
    {"th", "\u200b", "", "Thai writes 11-19 as one word; ICU 72 puts a zero-width space after สิบ"},
    // Japanese: a child of five reads hiragana, so the catalogue has the
    // readings of ICU's kanji numerals (よん, なな, きゅう as children count).
    {"ja", "〇", "れい", "the reading of 0 in first-grade books"},
    {"ja", "一", "いち", "hiragana reading"},
    {"ja", "二", "に", "hiragana reading"},
    {"ja", "三", "さん", "hiragana reading"},
    {"ja", "四", "よん", "hiragana reading, as children count (also し)"},
    {"ja", "五", "ご", "hiragana reading"},
    {"ja", "六", "ろく", "hiragana reading"},
    {"ja", "七", "なな", "hiragana reading, as children count (also しち)"},
    {"ja", "八", "はち", "hiragana reading"},
    {"ja", "九", "きゅう", "hiragana reading, as children count (also く)"},
    {"ja", "十", "じゅう", "hiragana reading"},
};

// Text with every from replaced by to.
inline std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// ICU's word with the catalogue's spellings of the table above.
inline std::string Respelled(const std::string& code, std::string word) {
  for (const Respelling& row : kRespellings)
    if (code == row.code) word = ReplacedAll(word, row.icu, row.ours);
  return word;
}

// True when ICU has spellout rules of the locale's own language, not a
// fallback's.
inline bool IcuSpellsOut(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
  const std::string actual = format.getLocale(ULOC_ACTUAL_LOCALE, status).getLanguage();
  return U_SUCCESS(status) && actual == icu::Locale(locale.c_str()).getLanguage();
}
