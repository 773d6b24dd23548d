// The table of languages (see language_table.h). A language is shipped when
// po/LINGUAS names it; its row here says how it speaks and is laid out.
#include "shell/language_table.h"

const LanguageRow kLanguageRows[] = {
    // Code    Voice    Tag      Script      Wide words
    {"en", "en", "en", kLatin, false},
    {"nl", "nl", "nl", kLatin, false},
    {"de", "de", "de", kLatin, false},
    {"fr", "fr", "fr", kLatin, false},
    {"es", "es", "es", kLatin, false},
    {"it", "it", "it", kLatin, true},
    {"pt", "pt", "pt-PT", kLatin, false},
    {"pt_BR", "pt-br", "pt-BR", kLatin, false},
    {"ro", "ro", "ro", kLatin, true},
    {"ca", "ca", "ca", kLatin, false},
    // espeak-ng has no Galician, Breton or Filipino voice.
    {"gl", "", "gl", kLatin, false},
    {"eu", "eu", "eu", kLatin, false},
    {"sv", "sv", "sv", kLatin, false},
    {"da", "da", "da", kLatin, false},
    {"nb", "nb", "nb", kLatin, false},
    // Nynorsk is said with the Bokmål voice, the nearest espeak-ng has.
    {"nn", "nb", "nn", kLatin, false},
    {"is", "is", "is", kLatin, false},
    {"af", "af", "af", kLatin, false},
    {"cy", "cy", "cy", kLatin, true},
    {"ga", "ga", "ga", kLatin, true},
    {"br", "", "br", kLatin, false},
    {"pl", "pl", "pl", kLatin, true},
    {"cs", "cs", "cs", kLatin, false},
    {"sk", "sk", "sk", kLatin, false},
    {"sl", "sl", "sl", kLatin, false},
    {"hr", "hr", "hr", kLatin, false},
    {"bs", "bs", "bs", kLatin, false},
    {"sr", "sr", "sr-Cyrl", kCyrillic, false},
    {"ru", "ru", "ru", kCyrillic, true},
    {"uk", "uk", "uk", kCyrillic, true},
    // Debian's espeak-ng data has Belarusian without its long word list: the
    // voice reads by its spelling rules, which Belarusian's spelling follows.
    {"be", "be", "be", kCyrillic, true},
    {"bg", "bg", "bg", kCyrillic, true},
    {"mk", "mk", "mk", kCyrillic, true},
    {"el", "el", "el", kGreek, true},
    {"lv", "lv", "lv", kLatin, true},
    {"lt", "lt", "lt", kLatin, true},
    {"hu", "hu", "hu", kLatin, true},
    {"fi", "fi", "fi", kLatin, true},
    {"et", "et", "et", kLatin, true},
    {"tr", "tr", "tr", kLatin, false},
    {"az", "az", "az", kLatin, false},
    {"kk", "kk", "kk", kCyrillic, false},
    {"uz", "uz", "uz", kLatin, true},
    {"ka", "ka", "ka", kGeorgian, false},
    {"hy", "hy", "hy", kArmenian, false},
    {"am", "am", "am", kEthiopic, false},
    {"sw", "sw", "sw", kLatin, true},
    {"id", "id", "id", kLatin, true},
    {"ms", "ms", "ms", kLatin, true},
    {"vi", "vi", "vi", kLatin, false},
    {"fil", "", "fil", kLatin, true},
    {"sq", "sq", "sq", kLatin, true},
};
const int kLanguageRowCount = sizeof kLanguageRows / sizeof kLanguageRows[0];

const LanguageRow* FindLanguageRow(const std::string& code) {
  for (const LanguageRow& row : kLanguageRows)
    if (code == row.code) return &row;
  return nullptr;
}
