// The numbers said as words (see spoken_numbers.h). espeak-ng reads digits
// through number lists of its own and words through its spelling rules; a
// row is here where the number lists say another word than the one the child
// sees (or the CLDR writes), or say it wrongly, and the spelling rules say the
// word well. Everywhere else the digits read better: they keep the nasal of
// Greek ντ, Swedish fyrtio's ö, Danish og without its g.
#include "language/spoken_numbers.h"

#include <cstring>

#include "language/languages.h"
#include "language/texts.h"

namespace {

struct SaidAsWords {
  const char* code;
  int first, last;
  // 0-19: nullptr, the catalogue's words, as the matching game shows them.
  // 20-99: the words of first to last, "|" between them.
  const char* words;
};

constexpr SaidAsWords kSaidAsWords[] = {
    // Code  First  Last  Words
    // Nought: the digit is said as the English "zero" in Amharic, where the
    // catalogue writes ባዶ; Danish counts "en" where the catalogue writes et,
    // the CLDR's word.
    {"am", 0, 0, nullptr},
    {"da", 1, 1, nullptr},
    // Italian quindici gets an m; Portuguese um and dez lose their nasal and
    // their final sh; Vietnamese fifteen is mười năm, not mười lăm.
    {"it", 15, 15, nullptr},
    {"pt", 1, 1, nullptr},
    {"pt", 10, 10, nullptr},
    {"vi", 15, 15, nullptr},
    // Welsh: "nul" for dim, "deg" for un deg, "tri ddeg" for tri deg. Irish:
    // deich without the counting a, tríocha and ochtó with the wrong vowels.
    // Every number as its word, so that they all sound alike.
    {"cy", 0, 19, nullptr},
    {"cy", 20, 29, "dau ddeg|dau ddeg un|dau ddeg dau|dau ddeg tri|dau ddeg pedwar|dau ddeg pump|dau ddeg chwech|dau ddeg saith|dau ddeg wyth|dau ddeg naw"},
    {"cy", 30, 39, "tri deg|tri deg un|tri deg dau|tri deg tri|tri deg pedwar|tri deg pump|tri deg chwech|tri deg saith|tri deg wyth|tri deg naw"},
    {"cy", 40, 49, "pedwar deg|pedwar deg un|pedwar deg dau|pedwar deg tri|pedwar deg pedwar|pedwar deg pump|pedwar deg chwech|pedwar deg saith|pedwar deg wyth|pedwar deg naw"},
    {"cy", 50, 59, "pum deg|pum deg un|pum deg dau|pum deg tri|pum deg pedwar|pum deg pump|pum deg chwech|pum deg saith|pum deg wyth|pum deg naw"},
    {"cy", 60, 69, "chwe deg|chwe deg un|chwe deg dau|chwe deg tri|chwe deg pedwar|chwe deg pump|chwe deg chwech|chwe deg saith|chwe deg wyth|chwe deg naw"},
    {"cy", 70, 79, "saith deg|saith deg un|saith deg dau|saith deg tri|saith deg pedwar|saith deg pump|saith deg chwech|saith deg saith|saith deg wyth|saith deg naw"},
    {"cy", 80, 89, "wyth deg|wyth deg un|wyth deg dau|wyth deg tri|wyth deg pedwar|wyth deg pump|wyth deg chwech|wyth deg saith|wyth deg wyth|wyth deg naw"},
    {"cy", 90, 99, "naw deg|naw deg un|naw deg dau|naw deg tri|naw deg pedwar|naw deg pump|naw deg chwech|naw deg saith|naw deg wyth|naw deg naw"},
    {"ga", 0, 19, nullptr},
    {"ga", 20, 29, "fiche|fiche a haon|fiche a dó|fiche a trí|fiche a ceathair|fiche a cúig|fiche a sé|fiche a seacht|fiche a hocht|fiche a naoi"},
    {"ga", 30, 39, "tríocha|tríocha a haon|tríocha a dó|tríocha a trí|tríocha a ceathair|tríocha a cúig|tríocha a sé|tríocha a seacht|tríocha a hocht|tríocha a naoi"},
    {"ga", 40, 49, "daichead|daichead a haon|daichead a dó|daichead a trí|daichead a ceathair|daichead a cúig|daichead a sé|daichead a seacht|daichead a hocht|daichead a naoi"},
    {"ga", 50, 59, "caoga|caoga a haon|caoga a dó|caoga a trí|caoga a ceathair|caoga a cúig|caoga a sé|caoga a seacht|caoga a hocht|caoga a naoi"},
    {"ga", 60, 69, "seasca|seasca a haon|seasca a dó|seasca a trí|seasca a ceathair|seasca a cúig|seasca a sé|seasca a seacht|seasca a hocht|seasca a naoi"},
    {"ga", 70, 79, "seachtó|seachtó a haon|seachtó a dó|seachtó a trí|seachtó a ceathair|seachtó a cúig|seachtó a sé|seachtó a seacht|seachtó a hocht|seachtó a naoi"},
    {"ga", 80, 89, "ochtó|ochtó a haon|ochtó a dó|ochtó a trí|ochtó a ceathair|ochtó a cúig|ochtó a sé|ochtó a seacht|ochtó a hocht|ochtó a naoi"},
    {"ga", 90, 99, "nócha|nócha a haon|nócha a dó|nócha a trí|nócha a ceathair|nócha a cúig|nócha a sé|nócha a seacht|nócha a hocht|nócha a naoi"},
    // Bulgarian: единадесет, двадесет where the catalogue and the CLDR write
    // единайсет, двайсет.
    {"bg", 11, 19, nullptr},
    {"bg", 20, 29, "двайсет|двайсет и едно|двайсет и две|двайсет и три|двайсет и четири|двайсет и пет|двайсет и шест|двайсет и седем|двайсет и осем|двайсет и девет"},
    {"bg", 30, 39, "трийсет|трийсет и едно|трийсет и две|трийсет и три|трийсет и четири|трийсет и пет|трийсет и шест|трийсет и седем|трийсет и осем|трийсет и девет"},
    {"bg", 40, 49, "четиресет|четиресет и едно|четиресет и две|четиресет и три|четиресет и четири|четиресет и пет|четиресет и шест|четиресет и седем|четиресет и осем|четиресет и девет"},
    {"bg", 50, 59, "петдесет|петдесет и едно|петдесет и две|петдесет и три|петдесет и четири|петдесет и пет|петдесет и шест|петдесет и седем|петдесет и осем|петдесет и девет"},
    {"bg", 60, 69, "шейсет|шейсет и едно|шейсет и две|шейсет и три|шейсет и четири|шейсет и пет|шейсет и шест|шейсет и седем|шейсет и осем|шейсет и девет"},
    // Macedonian педесет and деведесет lose their д.
    {"mk", 50, 59, "педесет|педесет и еден|педесет и два|педесет и три|педесет и четири|педесет и пет|педесет и шест|педесет и седум|педесет и осум|педесет и девет"},
    {"mk", 90, 99, "деведесет|деведесет и еден|деведесет и два|деведесет и три|деведесет и четири|деведесет и пет|деведесет и шест|деведесет и седум|деведесет и осум|деведесет и девет"},
    // Romanian: the spoken paisprezece, cinsprezece and cinzeci for the
    // written patrusprezece, cincisprezece and cincizeci.
    {"ro", 14, 15, nullptr},
    {"ro", 50, 59, "cincizeci|cincizeci și unu|cincizeci și doi|cincizeci și trei|cincizeci și patru|cincizeci și cinci|cincizeci și șase|cincizeci și șapte|cincizeci și opt|cincizeci și nouă"},
    // Portuguese um with its nasal in the twenties to nineties too.
    {"pt", 21, 21, "vinte e um"},
    {"pt", 31, 31, "trinta e um"},
    {"pt", 41, 41, "quarenta e um"},
    {"pt", 51, 51, "cinquenta e um"},
    {"pt", 61, 61, "sessenta e um"},
    {"pt", 71, 71, "setenta e um"},
    {"pt", 81, 81, "oitenta e um"},
    {"pt", 91, 91, "noventa e um"},
    // Hebrew: espeak-ng says nothing for digits; the words, in the counting
    // (feminine) forms the catalogue writes and the CLDR has above 19.
    {"he", 0, 19, nullptr},
    {"he", 20, 29, "עשרים|עשרים ואחת|עשרים ושתיים|עשרים ושלוש|עשרים וארבע|עשרים וחמש|עשרים ושש|עשרים ושבע|עשרים ושמונה|עשרים ותשע"},
    {"he", 30, 39, "שלושים|שלושים ואחת|שלושים ושתיים|שלושים ושלוש|שלושים וארבע|שלושים וחמש|שלושים ושש|שלושים ושבע|שלושים ושמונה|שלושים ותשע"},
    {"he", 40, 49, "ארבעים|ארבעים ואחת|ארבעים ושתיים|ארבעים ושלוש|ארבעים וארבע|ארבעים וחמש|ארבעים ושש|ארבעים ושבע|ארבעים ושמונה|ארבעים ותשע"},
    {"he", 50, 59, "חמישים|חמישים ואחת|חמישים ושתיים|חמישים ושלוש|חמישים וארבע|חמישים וחמש|חמישים ושש|חמישים ושבע|חמישים ושמונה|חמישים ותשע"},
    {"he", 60, 69, "שישים|שישים ואחת|שישים ושתיים|שישים ושלוש|שישים וארבע|שישים וחמש|שישים ושש|שישים ושבע|שישים ושמונה|שישים ותשע"},
    {"he", 70, 79, "שבעים|שבעים ואחת|שבעים ושתיים|שבעים ושלוש|שבעים וארבע|שבעים וחמש|שבעים ושש|שבעים ושבע|שבעים ושמונה|שבעים ותשע"},
    {"he", 80, 89, "שמונים|שמונים ואחת|שמונים ושתיים|שמונים ושלוש|שמונים וארבע|שמונים וחמש|שמונים ושש|שמונים ושבע|שמונים ושמונה|שמונים ותשע"},
    {"he", 90, 99, "תשעים|תשעים ואחת|תשעים ושתיים|תשעים ושלוש|תשעים וארבע|תשעים וחמש|תשעים ושש|תשעים ושבע|תשעים ושמונה|תשעים ותשע"},
    // Japanese: the digits say four and seven as し and しち in the tens;
    // children count よん and なな, as the catalogue writes them in kana.
    {"ja", 0, 19, nullptr},
    {"ja", 20, 29, "にじゅう|にじゅういち|にじゅうに|にじゅうさん|にじゅうよん|にじゅうご|にじゅうろく|にじゅうなな|にじゅうはち|にじゅうきゅう"},
    {"ja", 30, 39, "さんじゅう|さんじゅういち|さんじゅうに|さんじゅうさん|さんじゅうよん|さんじゅうご|さんじゅうろく|さんじゅうなな|さんじゅうはち|さんじゅうきゅう"},
    {"ja", 40, 49, "よんじゅう|よんじゅういち|よんじゅうに|よんじゅうさん|よんじゅうよん|よんじゅうご|よんじゅうろく|よんじゅうなな|よんじゅうはち|よんじゅうきゅう"},
    {"ja", 50, 59, "ごじゅう|ごじゅういち|ごじゅうに|ごじゅうさん|ごじゅうよん|ごじゅうご|ごじゅうろく|ごじゅうなな|ごじゅうはち|ごじゅうきゅう"},
    {"ja", 60, 69, "ろくじゅう|ろくじゅういち|ろくじゅうに|ろくじゅうさん|ろくじゅうよん|ろくじゅうご|ろくじゅうろく|ろくじゅうなな|ろくじゅうはち|ろくじゅうきゅう"},
    {"ja", 70, 79, "ななじゅう|ななじゅういち|ななじゅうに|ななじゅうさん|ななじゅうよん|ななじゅうご|ななじゅうろく|ななじゅうなな|ななじゅうはち|ななじゅうきゅう"},
    {"ja", 80, 89, "はちじゅう|はちじゅういち|はちじゅうに|はちじゅうさん|はちじゅうよん|はちじゅうご|はちじゅうろく|はちじゅうなな|はちじゅうはち|はちじゅうきゅう"},
    {"ja", 90, 99, "きゅうじゅう|きゅうじゅういち|きゅうじゅうに|きゅうじゅうさん|きゅうじゅうよん|きゅうじゅうご|きゅうじゅうろく|きゅうじゅうなな|きゅうじゅうはち|きゅうじゅうきゅう"},
    // Bengali: espeak-ng says 68 and 86 digit by digit (the CLDR has no
    // Bengali numbers: the words as Bengali writes them).
    {"bn", 68, 68, "আটষট্টি"},
    {"bn", 86, 86, "ছিয়াশি"},
    // Tamil zero: the digit is said சுழியம், the catalogue writes the CLDR's பூஜ்யம்.
    {"ta", 0, 0, nullptr},
    // Uzbek: espeak-ng has no number list for it and says 36 as "uch olti".
    // The CLDR has no Uzbek numbers: the tens are the catalogue's translator's.
    {"uz", 10, 19, nullptr},
    {"uz", 20, 29, "yigirma|yigirma bir|yigirma ikki|yigirma uch|yigirma toʻrt|yigirma besh|yigirma olti|yigirma yetti|yigirma sakkiz|yigirma toʻqqiz"},
    {"uz", 30, 39, "oʻttiz|oʻttiz bir|oʻttiz ikki|oʻttiz uch|oʻttiz toʻrt|oʻttiz besh|oʻttiz olti|oʻttiz yetti|oʻttiz sakkiz|oʻttiz toʻqqiz"},
    {"uz", 40, 49, "qirq|qirq bir|qirq ikki|qirq uch|qirq toʻrt|qirq besh|qirq olti|qirq yetti|qirq sakkiz|qirq toʻqqiz"},
    {"uz", 50, 59, "ellik|ellik bir|ellik ikki|ellik uch|ellik toʻrt|ellik besh|ellik olti|ellik yetti|ellik sakkiz|ellik toʻqqiz"},
    {"uz", 60, 69, "oltmish|oltmish bir|oltmish ikki|oltmish uch|oltmish toʻrt|oltmish besh|oltmish olti|oltmish yetti|oltmish sakkiz|oltmish toʻqqiz"},
    {"uz", 70, 79, "yetmish|yetmish bir|yetmish ikki|yetmish uch|yetmish toʻrt|yetmish besh|yetmish olti|yetmish yetti|yetmish sakkiz|yetmish toʻqqiz"},
    {"uz", 80, 89, "sakson|sakson bir|sakson ikki|sakson uch|sakson toʻrt|sakson besh|sakson olti|sakson yetti|sakson sakkiz|sakson toʻqqiz"},
    {"uz", 90, 99, "toʻqson|toʻqson bir|toʻqson ikki|toʻqson uch|toʻqson toʻrt|toʻqson besh|toʻqson olti|toʻqson yetti|toʻqson sakkiz|toʻqson toʻqqiz"},
};

}  // namespace

void SpokenNumberTexts(int language, NumberTexts& texts) {
  texts.fill("");
  const std::string code = LanguageCode(language);
  for (const SaidAsWords& row : kSaidAsWords) {
    if (code != row.code) continue;
    const char* word = row.words;
    for (int number = row.first; number <= row.last && number < kNumberTextCount; ++number) {
      if (row.words == nullptr) {
        texts[number] = NumberWordIn(language, number);
        continue;
      }
      const char* end = std::strchr(word, '|');
      texts[number].assign(word, end ? end : word + std::strlen(word));
      if (end == nullptr) break;
      word = end + 1;
    }
  }
}
