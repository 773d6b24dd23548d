// The list of languages MOLO is shown in: their codes, how each speaks and
// is written, the language a locale or tag names, the chooser's order.
#include "language/languages.h"

#include <algorithm>

#include "language/catalogue_data.h"
#include "language/order.h"
#include "language/table.h"
#include "language/texts.h"
#include "platform/text.h"
#include "toolkit/printable.h"
#include "toolkit/utf8.h"

namespace {

// A locale name or a language tag taken apart: "pt_BR.UTF-8" and "pt-br"
// are language "pt", region "br"; "sr@latin" and "sr-Latn-RS" name the
// script "latn"; "zh-Hant" too ("hant"). Everything in lower case.
struct LocaleParts {
  std::string language, region, script;
};

LocaleParts SplitLocale(const std::string& name) {
  LocaleParts parts;
  std::string text = Lower(name);
  const std::size_t at = text.find('@');
  std::string modifier = at == std::string::npos ? "" : text.substr(at + 1);
  text = text.substr(0, std::min(at, text.find('.')));
  if (modifier == "latin") parts.script = "latn";
  if (modifier == "cyrillic") parts.script = "cyrl";
  std::size_t start = 0;
  for (int index = 0; start <= text.size(); ++index) {
    const std::size_t end = std::min(text.find_first_of("_-", start), text.size());
    const std::string subtag = text.substr(start, end - start);
    if (index == 0) {
      parts.language = subtag;
    } else if (subtag.size() == 4 && parts.script.empty()) {
      parts.script = subtag;
    } else if ((subtag.size() == 2 || subtag.size() == 3) && parts.region.empty()) {
      parts.region = subtag;
    }
    start = end + 1;
  }
  return parts;
}

// The four-letter code of a script, as a tag names it.
const char* ScriptSubtag(Script script) {
  constexpr const char* kSubtags[] = {"latn", "grek", "cyrl", "armn", "geor", "ethi", "hebr", "arab",
                                      "deva", "beng", "taml", "thai", "kore", "jpan", "hans", "hant"};
  static_assert(sizeof kSubtags / sizeof kSubtags[0] == kHanTraditional + 1);
  return kSubtags[script];
}

// The row of a shipped language, never nullptr (English's when its code has none).
const LanguageRow& RowOf(int language) {
  const LanguageRow* row = FindLanguageRow(LanguageCode(language));
  return row ? *row : kLanguageRows[0];
}

// The shipped language whose code is code exactly (any case, "_" or "-"), or -1.
int LanguageOfCode(const std::string& code) {
  std::string wanted = Lower(code);
  for (char& c : wanted)
    if (c == '-') c = '_';
  for (int language = 0; language < kCatalogueCount; ++language)
    if (wanted == Lower(kCatalogues[language].code)) return language;
  return -1;
}

// The language a locale name or tag asks for, or -1: its language with its
// region first ("pt_BR"), then its language alone ("pt" for "pt_AO"), then
// the older or other name of a shipped language ("no" is Bokmål). A name
// that asks for a script the language is not written in matches nothing.
int LanguageOfLocale(const std::string& name) {
  const LocaleParts parts = SplitLocale(name);
  if (parts.language.empty()) return -1;
  struct Alias {
    const char* name;
    const char* code;
  };
  constexpr Alias kAliases[] = {
      // Name  Shipped as
      {"no", "nb"},    // Norwegian: Bokmål, as most write it
      {"in", "id"},    // Indonesian's old code
      {"tl", "fil"},   // Tagalog: Filipino
      {"zh", "zh_CN"},  // Chinese: Simplified, as most write it
  };
  // Chinese in Hong Kong and Macau, or asked for in its traditional
  // script, is written as in Taiwan.
  LocaleParts wanted = parts;
  if (wanted.language == "zh" && (wanted.script == "hant" || wanted.region == "hk" || wanted.region == "mo")) {
    wanted.region = "tw";
    wanted.script.clear();
  }
  const LocaleParts& parts2 = wanted;
  int language = -1;
  if (!parts2.region.empty()) language = LanguageOfCode(parts2.language + "_" + parts2.region);
  if (language < 0) language = LanguageOfCode(parts2.language);
  for (const Alias& alias : kAliases)
    if (language < 0 && parts2.language == alias.name) language = LanguageOfCode(alias.code);
  if (language >= 0 && !parts2.script.empty() && parts2.script != ScriptSubtag(RowOf(language).script)) return -1;
  return language;
}

// English's own name, which every catalogue translates with its own.
// TRANSLATORS: the name of this catalogue's language in that language, as
// the list of languages shows it: "Deutsch", "Français", "Русский".
constexpr const char* kOwnName = Marked("language name", "English");

}  // namespace

int LanguageCount() { return kCatalogueCount; }

std::string LanguageCode(int language) {
  return language >= 0 && language < kCatalogueCount ? kCatalogues[language].code : "en";
}

std::string LanguageName(int language) {
  if (language <= 0 || language >= kCatalogueCount) return kOwnName;
  return kCatalogues[language].name;
}

std::string LanguageVoice(int language) { return RowOf(language).voice; }

std::string LanguageTag(int language) { return RowOf(language).tag; }

bool LanguageHasVoice(int language) { return *RowOf(language).voice != '\0'; }

bool LanguageHasWideWords(int language) { return RowOf(language).wideWords; }

bool LanguageIsRightToLeft(int language) { return RowOf(language).rightToLeft; }

int LanguageDigitSet(int language, const std::string& locale) {
  const LanguageRow& row = RowOf(language);
  const std::string region = SplitLocale(locale).region;
  for (int i = 0; i < kRegionDigitsCount; ++i)
    if (region == kRegionDigits[i].region && std::string(row.code) == kRegionDigits[i].code) return kRegionDigits[i].digits;
  return row.digits;
}

bool IsKnownLanguage(const std::string& code) { return LanguageOfLocale(code) >= 0; }

int LanguageOfName(const std::string& name) { return LanguageOfLocale(name); }

std::string KnownLanguageCodes() {
  std::string codes;
  for (int language = 0; language < kCatalogueCount; ++language)
    codes += (language ? ", " : "") + std::string(kCatalogues[language].code);
  return codes;
}

std::string WrappedLanguageCodes(int width, const std::string& indent) {
  std::string text, line;
  for (int language = 0; language < kCatalogueCount; ++language) {
    const std::string code = std::string(kCatalogues[language].code) + (language + 1 < kCatalogueCount ? "," : "");
    if (!line.empty() && static_cast<int>(indent.size() + line.size() + 1 + code.size()) > width) {
      text += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + code;
  }
  return text + indent + line;
}

std::string UnknownLanguageMessage(const std::string& code) {
  return "unknown language " + Quoted(code) + " (molo --help lists the codes)";
}

bool ResolveLanguage(const std::string& option, const std::vector<std::string>& preferences, int& language) {
  language = 0;
  if (!option.empty()) {
    int chosen = LanguageOfLocale(option);
    if (chosen < 0) return false;
    language = chosen;
    return true;
  }
  for (const std::string& preference : preferences) {
    int chosen = LanguageOfLocale(preference);
    if (chosen >= 0) {
      language = chosen;
      break;
    }
  }
  return true;
}

bool NameFoundByLetter(int language, char32_t typed) {
  if (language < 0 || language >= kCollatedLanguageCount || typed == 0) return false;
  const std::string initials = kNameInitials[language];
  for (std::size_t at = 0; at < initials.size();)
    if (NextCharacter(initials, at) == typed) return true;
  return false;
}

void ChooserOrder(const std::vector<std::string>& preferences, std::vector<int>& order) {
  order.clear();
  for (const std::string& preference : preferences) {
    const int language = LanguageOfLocale(preference);
    if (language >= 0 && std::find(order.begin(), order.end(), language) == order.end()) order.push_back(language);
  }
  for (int at = 0; at < kCollatedLanguageCount; ++at) {
    const int language = kCollatedLanguages[at];
    if (std::find(order.begin(), order.end(), language) == order.end()) order.push_back(language);
  }
}
