// The table of languages (see table.h). A language is shipped when
// po/LINGUAS names it; its row here says how it speaks and is laid out.
#include "language/table.h"

const LanguageRow kLanguageRows[] = {
    // Code    Voice    Tag      Script      Wide words  Right to left  Digits
    {"en", "en", "en", kLatin, false, false, kLatnDigits},
    {"nl", "nl", "nl", kLatin, false, false, kLatnDigits},
    {"de", "de", "de", kLatin, false, false, kLatnDigits},
    {"fr", "fr", "fr", kLatin, false, false, kLatnDigits},
    {"es", "es", "es", kLatin, false, false, kLatnDigits},
    {"it", "it", "it", kLatin, true, false, kLatnDigits},
    {"pt", "pt", "pt-PT", kLatin, false, false, kLatnDigits},
    {"pt_BR", "pt-br", "pt-BR", kLatin, false, false, kLatnDigits},
    {"ro", "ro", "ro", kLatin, true, false, kLatnDigits},
    {"ca", "ca", "ca", kLatin, false, false, kLatnDigits},
    // espeak-ng has no Galician, Breton or Filipino voice.
    {"gl", "", "gl", kLatin, false, false, kLatnDigits},
    {"eu", "eu", "eu", kLatin, false, false, kLatnDigits},
    {"sv", "sv", "sv", kLatin, false, false, kLatnDigits},
    {"da", "da", "da", kLatin, false, false, kLatnDigits},
    {"nb", "nb", "nb", kLatin, false, false, kLatnDigits},
    // Nynorsk is said with the Bokmål voice, the nearest espeak-ng has.
    {"nn", "nb", "nn", kLatin, false, false, kLatnDigits},
    {"is", "is", "is", kLatin, false, false, kLatnDigits},
    {"af", "af", "af", kLatin, false, false, kLatnDigits},
    {"cy", "cy", "cy", kLatin, true, false, kLatnDigits},
    {"ga", "ga", "ga", kLatin, true, false, kLatnDigits},
    {"br", "", "br", kLatin, false, false, kLatnDigits},
    {"pl", "pl", "pl", kLatin, true, false, kLatnDigits},
    {"cs", "cs", "cs", kLatin, false, false, kLatnDigits},
    {"sk", "sk", "sk", kLatin, false, false, kLatnDigits},
    {"sl", "sl", "sl", kLatin, false, false, kLatnDigits},
    {"hr", "hr", "hr", kLatin, false, false, kLatnDigits},
    {"bs", "bs", "bs", kLatin, false, false, kLatnDigits},
    {"sr", "sr", "sr-Cyrl", kCyrillic, false, false, kLatnDigits},
    {"ru", "ru", "ru", kCyrillic, true, false, kLatnDigits},
    {"uk", "uk", "uk", kCyrillic, true, false, kLatnDigits},
    // Debian's espeak-ng data has Belarusian without its long word list: the
    // voice reads by its spelling rules, which Belarusian's spelling follows.
    {"be", "be", "be", kCyrillic, true, false, kLatnDigits},
    {"bg", "bg", "bg", kCyrillic, true, false, kLatnDigits},
    {"mk", "mk", "mk", kCyrillic, true, false, kLatnDigits},
    {"el", "el", "el", kGreek, true, false, kLatnDigits},
    {"lv", "lv", "lv", kLatin, true, false, kLatnDigits},
    {"lt", "lt", "lt", kLatin, true, false, kLatnDigits},
    {"hu", "hu", "hu", kLatin, true, false, kLatnDigits},
    {"fi", "fi", "fi", kLatin, true, false, kLatnDigits},
    {"et", "et", "et", kLatin, true, false, kLatnDigits},
    {"tr", "tr", "tr", kLatin, false, false, kLatnDigits},
    {"az", "az", "az", kLatin, false, false, kLatnDigits},
    {"kk", "kk", "kk", kCyrillic, false, false, kLatnDigits},
    {"uz", "uz", "uz", kLatin, true, false, kLatnDigits},
    {"ka", "ka", "ka", kGeorgian, false, false, kLatnDigits},
    {"hy", "hy", "hy", kArmenian, false, false, kLatnDigits},
    {"am", "am", "am", kEthiopic, false, false, kLatnDigits},
    {"sw", "sw", "sw", kLatin, true, false, kLatnDigits},
    {"id", "id", "id", kLatin, true, false, kLatnDigits},
    {"ms", "ms", "ms", kLatin, true, false, kLatnDigits},
    {"vi", "vi", "vi", kLatin, false, false, kLatnDigits},
    {"fil", "", "fil", kLatin, true, false, kLatnDigits},
    {"sq", "sq", "sq", kLatin, true, false, kLatnDigits},
    {"ar", "ar", "ar", kArabic, false, true, kArabDigits},
    {"fa", "fa", "fa", kArabic, false, true, kArabextDigits},
    {"ur", "ur", "ur", kArabic, false, true, kLatnDigits},
    // espeak-ng says nothing for Hebrew digits: its numbers are given as words.
    {"he", "he", "he", kHebrew, true, true, kLatnDigits},
    {"hi", "hi", "hi", kDevanagari, false, false, kLatnDigits},
    {"mr", "mr", "mr", kDevanagari, false, false, kDevaDigits},
    {"bn", "bn", "bn", kBengali, false, false, kBengDigits},
    {"ta", "ta", "ta", kTamil, true, false, kLatnDigits},
    // espeak-ng 1.51's Thai rules read vowel signs and tone marks as s, and its
    // digits one by one from 10: Thai plays silent, as gl does.
    {"th", "", "th", kThai, false, false, kLatnDigits},
    // Both Chinese are said with espeak-ng's Mandarin read through pinyin:
    // its plain cmn voice says most Han characters in English (三 sanwon).
    {"zh_CN", "cmn-latn-pinyin", "zh-CN", kHanSimplified, false, false, kLatnDigits},
    {"zh_TW", "cmn-latn-pinyin", "zh-TW", kHanTraditional, false, false, kLatnDigits},
    {"ja", "ja", "ja", kJapanese, true, false, kLatnDigits},
    {"ko", "ko", "ko", kHangul, false, false, kLatnDigits},
};
const int kLanguageRowCount = sizeof kLanguageRows / sizeof kLanguageRows[0];

const RegionDigits kRegionDigits[] = {
    // Code  Region  Digits
    {"ar", "ma", kLatnDigits},  // Morocco
    {"ar", "dz", kLatnDigits},  // Algeria
    {"ar", "tn", kLatnDigits},  // Tunisia
    {"ar", "ae", kLatnDigits},  // the United Arab Emirates
};
const int kRegionDigitsCount = sizeof kRegionDigits / sizeof kRegionDigits[0];

const LanguageRow* FindLanguageRow(const std::string& code) {
  for (const LanguageRow& row : kLanguageRows)
    if (code == row.code) return &row;
  return nullptr;
}
