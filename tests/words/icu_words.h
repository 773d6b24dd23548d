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

// True when ICU has spellout rules of the locale's own language, not a
// fallback's.
inline bool IcuSpellsOut(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
  const std::string actual = format.getLocale(ULOC_ACTUAL_LOCALE, status).getLanguage();
  return U_SUCCESS(status) && actual == icu::Locale(locale.c_str()).getLanguage();
}
