// The language list, choosing the language and looking texts up in the
// catalogues of shell/catalogue_data.h.
#include "shell/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/platform.h"
#include "shell/catalogue_data.h"
#include "shell/language_file.h"
#include "shell/language_order.h"
#include "shell/language_table.h"
#include "shell/spoken_numbers.h"
#include "shell/state.h"
#include "toolkit/printable.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/utf8.h"
#include "toolkit/widgets.h"

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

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

// The catalogues read from their files so far, by language (only those
// whose catalogue is inFile). Never resized, so their texts stay put.
std::vector<LanguageFile>& FilesRead() {
  static std::vector<LanguageFile> files(static_cast<std::size_t>(kCatalogueCount));
  return files;
}

// The entry of language's catalogue for a text, or nullptr.
const CatalogueEntry* FindEntryIn(int language, std::string_view context, std::string_view english) {
  const Catalogue& catalogue = kCatalogues[language];
  const CatalogueEntry* entries = catalogue.entries;
  int count = catalogue.entryCount;
  if (catalogue.inFile) {
    const std::vector<CatalogueEntry>& read = FilesRead()[static_cast<std::size_t>(language)].entries;
    entries = read.data();
    count = static_cast<int>(read.size());
  }
  for (int i = 0; i < count; ++i) {
    const CatalogueEntry& entry = entries[i];
    if (entry.english == english && entry.context == context) return &entry;
  }
  return nullptr;
}

// Whether language's texts are at hand: in the program, or read from its
// file now. A file that cannot be had is one line, naming the language the
// game stays in.
bool CatalogueAtHand(int language) {
  const Catalogue& catalogue = kCatalogues[language];
  LanguageFile& file = FilesRead()[static_cast<std::size_t>(language)];
  if (!catalogue.inFile || !file.entries.empty()) return true;
  std::string bytes, why;
  const std::string name = std::string("lang-") + catalogue.code + ".txt";
  if (platform::FetchLanguageFile(name, bytes, why) &&
      ReadLanguageFile(bytes, catalogue.code, kCatalogueBuild, file, why) && !file.entries.empty()) {
    // A shaped language brings its glyphs.
    if (file.shaped.textCount > 0) AddShapedCatalogue(file.shaped);
    return true;
  }
  file = LanguageFile{};
  if (why.empty()) why = "no texts";
  // The reason may repeat what the server said.
  std::fprintf(stderr, "molo: %s: %s; the game stays in %s\n", name.c_str(), Printable(why).c_str(),
               kCatalogues[state.language].name);
  return false;
}

// The current language's entry for a text, or nullptr.
const CatalogueEntry* FindEntry(std::string_view context, std::string_view english) {
  return FindEntryIn(state.language, context, english);
}

// What the voice calls each of SpokenName, in its order.
constexpr const char* kSpokenNames[kSpokenNameCount] = {
    // TRANSLATORS: the voice says these aloud when a child reaches a button
    // with the keyboard or a switch: a word or two a child of five knows.
    Marked("spoken", "check"),          Marked("spoken", "clear"),
    Marked("spoken", "exit"),           Marked("spoken", "help"),
    Marked("spoken", "voice"),          Marked("spoken", "language"),
    Marked("spoken", "easy"),           Marked("spoken", "medium"),
    Marked("spoken", "hard"),           Marked("spoken", "left"),
    Marked("spoken", "right"),          Marked("spoken", "drop"),
    Marked("spoken", "go on"),          Marked("spoken", "next page"),
    Marked("spoken", "previous page"),  Marked("spoken", "square"),
    Marked("spoken", "picture"),        Marked("spoken", "count the pictures"),
    Marked("spoken", "count the dots"), Marked("spoken", "place the pictures"),
    Marked("spoken", "tens and ones"),  Marked("spoken", "ball drop"),
    Marked("spoken", "matching"),
    // TRANSLATORS: the animals of the start screen a class can have, one
    // picture for each child, said aloud when a child touches one: the
    // everyday name a child of four knows, without an article.
    Marked("spoken", "owl"),            Marked("spoken", "fox"),
    Marked("spoken", "cat"),            Marked("spoken", "dog"),
    Marked("spoken", "bear"),           Marked("spoken", "rabbit"),
    Marked("spoken", "frog"),           Marked("spoken", "duck"),
    Marked("spoken", "pig"),            Marked("spoken", "mouse"),
    Marked("spoken", "lion"),           Marked("spoken", "cow"),
};

// Number words, by the number they name (the matching game's words and the
// menu's picture of it): "seventeen" is the longest English one.
// TRANSLATORS: the number words of the matching game, in its word frames:
// at most 20 characters (more than 10 needs the wide frames: see the table
// of languages, shell/language_table.cpp).
constexpr std::array<const char*, 20> kNumberWords = {
    Marked("number word", "zero"),     Marked("number word", "one"),
    Marked("number word", "two"),      Marked("number word", "three"),
    Marked("number word", "four"),     Marked("number word", "five"),
    Marked("number word", "six"),      Marked("number word", "seven"),
    Marked("number word", "eight"),    Marked("number word", "nine"),
    Marked("number word", "ten"),      Marked("number word", "eleven"),
    Marked("number word", "twelve"),   Marked("number word", "thirteen"),
    Marked("number word", "fourteen"), Marked("number word", "fifteen"),
    Marked("number word", "sixteen"),  Marked("number word", "seventeen"),
    Marked("number word", "eighteen"), Marked("number word", "nineteen"),
};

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

int LanguageScript(int language) { return RowOf(language).script; }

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

bool ChooseStartLanguage(const std::string& option) {
  std::vector<std::string> preferences;
  platform::PreferredLanguages(preferences);
  int language;
  bool known = ResolveLanguage(option, preferences, language);
  SetLanguage(language);
  return known;
}

void SetLanguage(int language) {
  if (language < 0 || language >= kCatalogueCount) language = 0;
  // One whose texts cannot be had leaves the language as it is.
  if (!CatalogueAtHand(language)) language = state.language;
  state.language = language;
  // The child's digits: the language's, or its region's where the --lang
  // value or the user's first locale of that language names a region.
  std::vector<std::string> names;
  platform::PreferredLanguages(names);
  names.insert(names.begin(), settings.language);
  std::string locale;
  for (const std::string& name : names)
    if (locale.empty() && !name.empty() && LanguageOfLocale(name) == state.language) locale = name;
  state.digitSet = settings.digits == kDigitsWestern ? kLatnDigits : LanguageDigitSet(state.language, locale);
  SetDigitSet(state.digitSet);
  // The voice speaks the language shown, and says its numbers as it writes them.
  SetSpeechLanguage(LanguageVoice(state.language), LanguageTag(state.language));
  SetShapedLanguage(LanguageCode(state.language));
  NumberTexts texts;
  SpokenNumberTexts(state.language, texts);
  SetNumberTexts(texts);
}

const char* Tr(const char* english) { return TrIn("", english); }

const char* TrIn(const char* context, const char* english) {
  const CatalogueEntry* entry = FindEntry(context, english);
  return entry ? entry->text : english;
}

bool Translate(const std::string& context, const std::string& english, std::string& text) {
  const CatalogueEntry* entry = FindEntry(context, english);
  text = entry ? entry->text : english;
  return entry != nullptr;
}

const char* NumberWord(int number) {
  return number >= 0 && number < static_cast<int>(kNumberWords.size()) ? TrIn("number word", kNumberWords[number])
                                                                         : "";
}

const char* NumberWordIn(int language, int number) {
  if (number < 0 || number >= static_cast<int>(kNumberWords.size())) return "";
  const CatalogueEntry* entry =
      language > 0 && language < kCatalogueCount ? FindEntryIn(language, "number word", kNumberWords[number]) : nullptr;
  return entry ? entry->text : kNumberWords[number];
}

const char* SpokenNameText(int name) {
  return name >= 0 && name < kSpokenNameCount ? TrIn("spoken", kSpokenNames[name]) : "";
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
