// The texts of the language shown: the catalogues of language/catalogue_data.h,
// those of the browser read from their files, looked up for an English text.
#include "language/texts.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "language/catalogue_data.h"
#include "language/file.h"
#include "platform/platform.h"
#include "toolkit/printable.h"
#include "toolkit/shaped.h"

namespace {

// The language every text is shown in: 0 English.
int current = 0;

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
               kCatalogues[current].name);
  return false;
}

// The current language's entry for a text, or nullptr.
const CatalogueEntry* FindEntry(std::string_view context, std::string_view english) {
  return FindEntryIn(current, context, english);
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
    // TRANSLATORS: a row of buttons the switch scanning goes over, said
    // before its number ("row 2") and what it holds: "row 2: 5, 6, 7".
    Marked("spoken", "row"),
    // TRANSLATORS: the matching game's button that takes the last link back.
    Marked("spoken", "take back"),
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
// of languages, language/table.cpp).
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

}  // namespace

int CurrentLanguage() { return current; }

bool UseCatalogue(int language) {
  if (language < 0 || language >= kCatalogueCount || !CatalogueAtHand(language)) return false;
  current = language;
  return true;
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

