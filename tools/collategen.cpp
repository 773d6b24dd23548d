// Build-time tool: orders the languages' own names as the CLDR's root
// collation does (through ICU), for the language chooser, so that the game
// needs no collation of its own: Latin names first, Čeština among the C's,
// then Greek, Cyrillic (Қазақша among the К's), Georgian, Armenian,
// Ethiopic, and any script added later in the place the CLDR gives it. For
// each name it also lists the characters a typed letter finds it by: every
// character the program's texts use that collates as the name's first
// letter at the primary strength ("c" and "Č" for Čeština).
//   collategen OUT.cpp NAMES.txt TEXTS.txt
//   (NAMES: "code<TAB>own name" lines from tools/catgen, in the catalogues'
//   order; TEXTS: its "where<TAB>text" lines)
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/cpp_literal.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "collategen: %s\n", why.c_str());
  return 1;
}

struct Language {
  std::string code, name;
  icu::UnicodeString text;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: collategen OUT.cpp NAMES.txt TEXTS.txt");
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) return Fail(std::string("ICU has no root collation: ") + u_errorName(status));

  std::vector<Language> languages;
  std::ifstream names(argv[2]);
  if (!names) return Fail(std::string("cannot read ") + argv[2]);
  std::string line;
  while (std::getline(names, line)) {
    const std::size_t tab = line.find('\t');
    Language language{line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1), {}};
    language.text = icu::UnicodeString::fromUTF8(language.name);
    // A name the collation cannot place: none, not UTF-8, or not starting
    // with a letter a child could type to find it.
    if (language.name.empty()) return Fail("the " + language.code + " catalogue names no language (\"language name\")");
    if (language.text.indexOf(static_cast<char16_t>(0xFFFD)) >= 0)
      return Fail("the " + language.code + " catalogue's name is not UTF-8: " + language.name);
    if (!u_isalpha(language.text.char32At(0)))
      return Fail("the " + language.code + " catalogue's name does not start with a letter: " + language.name);
    languages.push_back(language);
  }
  if (languages.empty()) return Fail(std::string(argv[2]) + " names no language");

  // The characters a typed key may be: those the texts use, and printable
  // ASCII and Latin-1.
  std::set<UChar32> characters;
  for (UChar32 c = 0x20; c < 0x100; ++c)
    if (c < 0x7F || c >= 0xA0) characters.insert(c);
  std::ifstream texts(argv[3]);
  if (!texts) return Fail(std::string("cannot read ") + argv[3]);
  while (std::getline(texts, line)) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line.substr(line.find('\t') + 1));
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) characters.insert(text.char32At(at));
  }

  std::vector<int> order(languages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    UErrorCode error = U_ZERO_ERROR;
    return collator->compare(languages[a].text, languages[b].text, error) == UCOL_LESS;
  });
  // Two names the collation cannot tell apart would have no order of their own.
  collator->setStrength(icu::Collator::PRIMARY);
  for (std::size_t i = 1; i < order.size(); ++i)
    if (collator->compare(languages[order[i - 1]].text, languages[order[i]].text, status) == UCOL_EQUAL)
      return Fail("the " + languages[order[i - 1]].code + " and " + languages[order[i]].code +
                  " catalogues' names collate alike: " + languages[order[i - 1]].name + ", " + languages[order[i]].name);

  std::ofstream out(argv[1]);
  out << "// Generated at build time by tools/collategen from the languages' own names\n"
      << "// (the CLDR's root collation, through ICU); do not edit.\n"
      << "#include \"language/order.h\"\n\n"
      << "const int kCollatedLanguages[] = {\n";
  for (int language : order) out << "    " << language << ",  // " << languages[language].name << "\n";
  out << "};\n\n"
      << "const char* const kNameInitials[] = {\n";
  for (const Language& language : languages) {
    const icu::UnicodeString first(language.text.char32At(0));
    std::string initials;
    for (UChar32 c : characters)
      if (collator->compare(icu::UnicodeString(c), first, status) == UCOL_EQUAL) icu::UnicodeString(c).toUTF8String(initials);
    out << "    " << Literal(initials) << ",  // " << language.code << "\n";
  }
  out << "};\n\n"
      << "const int kCollatedLanguageCount = " << languages.size() << ";\n";
  if (U_FAILURE(status)) return Fail(std::string("ICU could not compare the names: ") + u_errorName(status));
  return out ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
