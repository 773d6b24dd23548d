// The language list, choosing the language and looking texts up in the
// catalogues of shell/catalogue_data.h.
#include "shell/language.h"

#include <cctype>
#include <string_view>

#include "platform/platform.h"
#include "shell/catalogue_data.h"
#include "shell/state.h"
#include "toolkit/speech.h"

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The language part of a locale name or a language tag: "nl" of
// "nl_BE.UTF-8", "de" of "de-AT", "sr" of "sr@latin".
std::string LanguagePart(const std::string& name) {
  return Lower(name.substr(0, name.find_first_of("_-.@")));
}

// The language whose code is code, or -1.
int LanguageOfCode(const std::string& code) {
  for (int language = 0; language < kCatalogueCount; ++language)
    if (Lower(code) == kCatalogues[language].code) return language;
  return -1;
}

// The entry of language's catalogue for a text, or nullptr.
const CatalogueEntry* FindEntryIn(int language, std::string_view context, std::string_view english) {
  const Catalogue& catalogue = kCatalogues[language];
  for (int i = 0; i < catalogue.entryCount; ++i) {
    const CatalogueEntry& entry = catalogue.entries[i];
    if (entry.english == english && entry.context == context) return &entry;
  }
  return nullptr;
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
  const CatalogueEntry* entry = FindEntryIn(language, "language name", kOwnName);
  return entry ? entry->text : LanguageCode(language);
}

bool IsKnownLanguage(const std::string& code) { return LanguageOfCode(code) >= 0; }

std::string KnownLanguageCodes() {
  std::string codes;
  for (int language = 0; language < kCatalogueCount; ++language)
    codes += (language ? ", " : "") + std::string(kCatalogues[language].code);
  return codes;
}

bool ResolveLanguage(const std::string& option, const std::vector<std::string>& preferences, int& language) {
  language = 0;
  if (!option.empty()) {
    int chosen = LanguageOfCode(option);
    if (chosen < 0) return false;
    language = chosen;
    return true;
  }
  for (const std::string& preference : preferences) {
    int chosen = LanguageOfCode(LanguagePart(preference));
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
  state.language = language >= 0 && language < kCatalogueCount ? language : 0;
  // The voice speaks the language shown.
  SetSpeechLanguage(LanguageCode(state.language));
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

const char* SpokenNameText(int name) {
  return name >= 0 && name < kSpokenNameCount ? TrIn("spoken", kSpokenNames[name]) : "";
}
