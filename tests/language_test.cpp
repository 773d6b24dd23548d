// Choosing the language: the codes, the language the environment (as
// gettext reads it) or the --lang option asks for, and what is shown for a
// text with and without a translation.
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include <set>

#include "language/file.h"
#include "language/languages.h"
#include "language/table.h"
#include "language/texts.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "test_support.h"
#include "toolkit/shaped.h"

namespace {

// The environment variables gettext looks at, set for one case and put back after.
class Environment {
 public:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  Environment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~Environment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST(Language, CodesAreListedEnglishFirstEachWithItsRow) {
  EXPECT_EQ("en, nl, de, fr, es", KnownLanguageCodes().substr(0, 18));
  EXPECT_EQ("en", LanguageCode(0));
  EXPECT_EQ("es", LanguageCode(4));
  for (const char* code : {"en", "nl", "de", "fr", "es", "NL", "De", "nl_NL", "de-AT.UTF-8"})
    EXPECT_TRUE(IsKnownLanguage(code)) << code;
  for (const char* code : {"", "xx", "dutch", "e", "enn", "_nl", "ja-Latn"}) EXPECT_FALSE(IsKnownLanguage(code)) << code;
  // Every shipped language has its row in the table of languages, once.
  std::set<std::string> codes;
  for (int language = 0; language < LanguageCount(); ++language) {
    EXPECT_NE(nullptr, FindLanguageRow(LanguageCode(language))) << LanguageCode(language);
    EXPECT_TRUE(codes.insert(LanguageCode(language)).second) << LanguageCode(language);
  }
}

TEST(Language, TheCodesWrapIntoLinesOfTheWidthAsked) {
  const std::string wrapped = WrappedLanguageCodes(30, "  ");
  std::string joined;
  std::size_t start = 0;
  while (start <= wrapped.size()) {
    std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
    const std::string line = wrapped.substr(start, end - start);
    EXPECT_LE(line.size(), 30u) << line;
    EXPECT_EQ("  ", line.substr(0, 2)) << line;
    if (!joined.empty()) joined += ' ';
    joined += line.substr(2);
    start = end + 1;
  }
  EXPECT_EQ(KnownLanguageCodes(), joined);
}

TEST(Language, RegionsScriptsAndOtherNamesFindTheirLanguage) {
  const struct {
    const char* name;
    const char* expected;  // nullptr: no language
  } kCases[] = {
      // Name            Language
      {"pt_BR", "pt_BR"},            // its region first
      {"pt-BR", "pt_BR"},
      {"pt_BR.UTF-8", "pt_BR"},
      {"PT-br", "pt_BR"},
      {"pt_PT.UTF-8", "pt"},         // a region without a catalogue: the language
      {"pt", "pt"},                  // no region: Portugal's
      {"pt_AO", "pt"},
      {"nb_NO.UTF-8", "nb"},
      {"no", "nb"},                  // other names
      {"no_NO", "nb"},
      {"nn_NO", "nn"},
      {"in", "id"},
      {"tl_PH", "fil"},
      {"sr_RS", "sr"},
      {"sr-Cyrl-RS", "sr"},
      {"sr_RS@latin", nullptr},      // never a language in another script
      {"sr-Latn", nullptr},
      {"uz@cyrillic", nullptr},
      {"ja-Latn", nullptr},
      {"de_DE@euro", "de"},
  };
  for (const auto& c : kCases) {
    const int language = LanguageOfName(c.name);
    EXPECT_EQ(c.expected ? c.expected : "-", language >= 0 ? LanguageCode(language) : "-") << c.name;
  }
}

TEST(Language, TheOptionThenTheEnvironmentAsGettextReadsItThenEnglish) {
  struct Case {
    const char* option;  // the --lang value, "" when not given
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;  // nullptr: the option is refused
  };
  const Case kCases[] = {
      // Option  LANGUAGE   LC_ALL          LC_MESSAGES    LANG            Expected
      {"", nullptr, nullptr, nullptr, nullptr, "en"},                        // nothing set
      {"", nullptr, nullptr, nullptr, "nl_NL.UTF-8", "nl"},
      {"", nullptr, nullptr, nullptr, "nl_BE.UTF-8", "nl"},                  // a region of its own
      {"", nullptr, nullptr, nullptr, "de_AT", "de"},                        // no encoding
      {"", nullptr, nullptr, nullptr, "fr_CA.ISO-8859-1", "fr"},
      {"", nullptr, nullptr, nullptr, "es", "es"},                           // the language alone
      {"", nullptr, nullptr, nullptr, "sr_RS@latin", "en"},                  // no Latin Serbian
      {"", nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},               // the region counts
      {"", nullptr, nullptr, nullptr, "C", "en"},
      {"", nullptr, nullptr, nullptr, "POSIX", "en"},
      {"", nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {"", nullptr, nullptr, nullptr, "", "en"},                             // set but empty
      {"", nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},            // LC_MESSAGES before LANG
      {"", nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es"},      // LC_ALL before both
      {"", nullptr, "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},                 // an empty one counts as not set
      {"", "de", nullptr, nullptr, "nl_NL.UTF-8", "de"},                     // LANGUAGE first
      {"", "xx:fr_BE:nl", nullptr, nullptr, "de_DE.UTF-8", "fr"},           // its first known entry
      {"", "xx:zz", nullptr, nullptr, "de_DE.UTF-8", "en"},                  // it alone decides when set
      {"", "xh_ZA:sv", nullptr, nullptr, "de_DE.UTF-8", "sv"},               // one not shipped: the next
      {"", "::nl", nullptr, nullptr, "de_DE.UTF-8", "nl"},                   // empty entries skipped
      {"", "", nullptr, nullptr, "de_DE.UTF-8", "de"},                       // empty: not set
      {"", "xx:C:de", nullptr, nullptr, "de_DE.UTF-8", "en"},                // C in the list ends it
      {"", "de", nullptr, nullptr, "C", "en"},                               // ignored under the C locale
      {"", "de", "POSIX", nullptr, "nl_NL.UTF-8", "en"},
      {"", "de", nullptr, nullptr, nullptr, "en"},                           // no locale is the C locale
      {"", "nl", nullptr, nullptr, "C.UTF-8", "nl"},                         // C.UTF-8 is not C
      {"fr", "de", "es_ES.UTF-8", nullptr, "nl_NL.UTF-8", "fr"},             // the option first
      {"ES", nullptr, nullptr, nullptr, nullptr, "es"},                      // in capitals as on the button
      {"en", nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
      {"xx", nullptr, nullptr, nullptr, "de_DE.UTF-8", nullptr},            // refused
      {"nl_NL", nullptr, nullptr, nullptr, nullptr, "nl"},                   // a locale name too
      {"pt-BR", nullptr, nullptr, nullptr, nullptr, "pt_BR"},
      {"sr@latin", nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    Environment environment;
    const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 4; ++i) Environment::Set(Environment::kNames[i], values[i]);
    const std::string what = std::string("option '") + c.option + "', LANGUAGE " + (c.language ? c.language : "-") +
                             ", LC_ALL " + (c.lcAll ? c.lcAll : "-") + ", LC_MESSAGES " +
                             (c.lcMessages ? c.lcMessages : "-") + ", LANG " + (c.lang ? c.lang : "-");
    std::vector<std::string> preferences;
    platform::PreferredLanguages(preferences);
    int language = -1;
    bool known = ResolveLanguage(c.option, preferences, language);
    EXPECT_EQ(c.expected != nullptr, known) << what;
    EXPECT_EQ(c.expected ? c.expected : "en", LanguageCode(language)) << what;
    // Starting the program does the same and keeps the language in the state.
    ResetProgramState();
    EXPECT_EQ(known, ChooseStartLanguage(c.option)) << what;
    EXPECT_EQ(language, CurrentLanguage()) << what;
  }
}

TEST(Language, ChineseByItsScriptOrItsRegion) {
  if (LanguageOfName("zh_CN") < 0 || LanguageOfName("zh_TW") < 0) GTEST_SKIP() << "Chinese is not in po/LINGUAS";
  const struct {
    const char* name;
    const char* expected;
  } kCases[] = {
      // Name          Language
      {"zh-Hant", "zh_TW"},
      {"zh_HK.UTF-8", "zh_TW"},
      {"zh-Hans-SG", "zh_CN"},
      {"zh", "zh_CN"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.expected, LanguageCode(LanguageOfName(c.name))) << c.name;
}

TEST(Language, BrowserTagsCountByTheirLanguage) {
  const struct {
    std::vector<std::string> preferences;
    const char* expected;
  } kCases[] = {
      {{"es"}, "es"},                  // ?lang=es before the browser's own
      {{"xx", "de-AT", "en-US"}, "de"},
      {{"ES-mx"}, "es"},
      {{"pt-BR", "ja"}, "pt_BR"},
      {{"xh", "el-GR"}, "el"},         // not shipped: the next one
      {{"xh", "zu"}, "en"},
      {{}, "en"},
  };
  for (const auto& c : kCases) {
    int language = -1;
    EXPECT_TRUE(ResolveLanguage("", c.preferences, language));
    EXPECT_EQ(c.expected, LanguageCode(language)) << (c.preferences.empty() ? "" : c.preferences[0]);
  }
}

TEST(Language, TextsShowTheirTranslationOrElseTheEnglish) {
  ResetProgramState();
  SetLanguage(2);
  EXPECT_STREQ("fünf", TrIn("number word", "five"));
  EXPECT_STREQ("F1=Hilfe", Tr("F1=Help"));
  // Not in the catalogue, or under another context: the English text.
  EXPECT_STREQ("no such text", Tr("no such text"));
  EXPECT_STREQ("five", Tr("five"));
  std::string text;
  EXPECT_FALSE(Translate("help page", "a help text of one's own", text));
  EXPECT_EQ("a help text of one's own", text);
  // A language out of range is English.
  SetLanguage(99);
  EXPECT_EQ(0, CurrentLanguage());
  EXPECT_STREQ("five", TrIn("number word", "five"));
}

TEST(Language, StatusBarAndClosingTextsFitTheirPlaces) {
  for (int language = 0; language < LanguageCount(); ++language) {
    const std::string code = LanguageCode(language);
    FreshScreen();
    SetLanguage(language);
    // The status bar: the hint, the product line and the maker's notice, each
    // whole and none over another (the notice ends inside the bar, at column 79).
    DrawTitleBanner();
    const std::string hint = Tr("F1=Help"), notice = Tr("Free learning game");
    // Right to left, the hint ends at the bar's right end, past the notice.
    EXPECT_TRUE(TextShown(29, HelpHintColumn(hint), hint, 1)) << code;
    EXPECT_EQ(LanguageIsRightToLeft(language) ? 80 - TextCells(hint) : 2, HelpHintColumn(hint)) << code;
    if (LanguageIsRightToLeft(language)) {
      EXPECT_LT(38 + TextCells(notice), HelpHintColumn(hint)) << code;
    }
    EXPECT_TRUE(TextShown(29, 22, "MOLO v1.0", 11)) << code;
    EXPECT_TRUE(TextShown(29, 38, notice, 1)) << code;
    EXPECT_LE(TextCells(notice), 42) << code;
    // The menu blanks the hint's cells (up to 18); the short banner's hint and
    // notice stand apart too.
    EXPECT_LE(TextCells(hint), 18) << code;
    DrawTitleBannerShort();
    EXPECT_TRUE(TextShown(29, HelpHintColumn(Tr("F1=help")), Tr("F1=help"), 1)) << code;
    EXPECT_LE(TextCells(Tr("F1=help")), 18) << code;
    EXPECT_TRUE(TextShown(29, 30, notice, 1)) << code;
    // The closing animation's line starts at column 60 and ends inside the
    // panel's groove, by column 78.
    EXPECT_LE(TextCells(Tr("Any key to stop")), 19) << code;
  }
}

// A language's file as the browser gets it: taken whole, or refused whole
// when it is cut anywhere, of another build, language or format, or has
// anything after its end.
TEST(LanguageFile, IsTakenWholeOrRefused) {
  const std::string texts = std::string("language name\0English\0Nederlands\0", 33) + std::string("\0Help\0Hulp\0", 11);
  const std::string good = "molo-language 1 0123456789abcdef nl\ntexts 2 44\n" + texts + "end\n";
  LanguageFile file;
  std::string why;
  ASSERT_TRUE(ReadLanguageFile(good, "nl", "0123456789abcdef", file, why)) << why;
  ASSERT_EQ(2u, file.entries.size());
  EXPECT_STREQ("Nederlands", file.entries[0].text);
  EXPECT_STREQ("", file.entries[1].context);
  EXPECT_STREQ("Hulp", file.entries[1].text);
  struct Case {
    std::string bytes, code, why;
  };
  const std::vector<Case> kCases = {
      // File                                                              Language  Why
      {"molo-language 1 fedcba9876543210 nl\ntexts 2 44\n" + texts + "end\n", "nl", "of another build"},
      {good, "de", "of another language"},
      {"molo-language 2 0123456789abcdef nl\ntexts 2 44\n" + texts + "end\n", "nl", "of another format (2)"},
      {"<!DOCTYPE html>\n<p>Not found</p>\n", "nl", "not a language file of MOLO"},
      {"", "nl", "not a language file of MOLO"},
      {good.substr(0, 20), "nl", "not a language file of MOLO"},
      {good.substr(0, 40), "nl", "cut short or damaged"},
      {good.substr(0, good.size() - 30), "nl", "cut short or damaged"},
      {good.substr(0, good.size() - 1), "nl", "cut short or damaged"},
      {good + "more", "nl", "cut short or damaged"},
      {"molo-language 1 0123456789abcdef nl\ntexts 3 44\n" + texts + "end\n", "nl", "cut short or damaged"},
      {"molo-language 1 0123456789abcdef nl\ntexts 2 -44\n" + texts + "end\n", "nl", "cut short or damaged"},
  };
  for (const Case& c : kCases) {
    EXPECT_FALSE(ReadLanguageFile(c.bytes, c.code, "0123456789abcdef", file, why)) << c.bytes.size();
    EXPECT_EQ(c.why, why) << c.bytes.size();
    EXPECT_TRUE(file.entries.empty());
  }
}

namespace {

// A shaped section as tools/shapegen writes it, from its parts.
struct ShapedParts {
  std::vector<std::pair<std::string, std::array<int, 2>>> texts;  // text, cells and places
  std::vector<std::array<int, 3>> places;                         // glyph, x, y
  std::vector<std::array<int, 3>> glyphs;                         // bits at, width, height
  std::string bits;
  std::string direction = "rtl";
  std::string after;  // bytes past the glyphs' rows
};

std::string ShapedSection(const ShapedParts& parts, const std::string& check = "") {
  std::string bytes;
  auto number = [&](int value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
  };
  int placeCount = 0;
  for (const auto& [text, counts] : parts.texts) {
    number(counts[0], 2);
    number(counts[1], 2);
    bytes += text + '\0';
    placeCount += counts[1];
  }
  for (const auto& place : parts.places) {
    number(place[0], 2);
    number(place[1], 2);
    number(place[2], 1);
  }
  for (const auto& glyph : parts.glyphs) {
    number(glyph[0], 4);
    number(glyph[1], 1);
    number(glyph[2], 1);
  }
  bytes += parts.bits + parts.after;
  return "shaped " + std::to_string(parts.texts.size()) + " " + std::to_string(placeCount) + " " +
         std::to_string(parts.glyphs.size()) + " " + std::to_string(parts.bits.size()) + " " + parts.direction + " " +
         (check.empty() ? ShapedSectionCheck(bytes) : check) + "\n" + bytes;
}

std::string WithSection(const std::string& section) {
  const std::string texts("\0Help\0Hulp\0", 11);
  return "molo-language 1 0123456789abcdef xx\ntexts 1 11\n" + texts + section + "end\n";
}

}  // namespace

// A shaped language's file brings its glyphs: taken whole, each text drawn
// from its places, or the whole file refused when its glyphs are cut short
// or do not add up (a place of a glyph not there, rows past the bits, texts
// out of order, a byte changed).
TEST(LanguageFile, ShapedGlyphsAreTakenWholeOrTheFileIsRefused) {
  // "ab": a 9-pixel-wide glyph (ink at 0, 1 and 8 of its first row) at
  // (1, 3); "cd": an 8-pixel one (ink at 7) at (0, 15).
  const ShapedParts good{{{"ab", {2, 1}}, {"cd", {1, 1}}},
                         {{0, 1, 3}, {1, 0, 15}},
                         {{0, 9, 2}, {4, 8, 1}},
                         std::string("\xC0\x80\x00\x00\x01", 5), "rtl", ""};
  // Kept for the rest of the program: the shaped texts point into it.
  static LanguageFile file;
  std::string why;
  ASSERT_TRUE(ReadLanguageFile(WithSection(ShapedSection(good)), "xx", "0123456789abcdef", file, why)) << why;
  ASSERT_EQ(1u, file.entries.size());
  EXPECT_STREQ("Hulp", file.entries[0].text);
  ASSERT_EQ(2, file.shaped.textCount);
  EXPECT_TRUE(file.shaped.rightToLeft);
  AddShapedCatalogue(file.shaped);
  SetShapedLanguage("xx");
  std::vector<std::pair<int, int>> ink;
  ForEachInkPixel("ab", [&](int x, int y) { ink.push_back({x, y}); });
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {9, 3}}), ink);
  ink.clear();
  ForEachInkPixel("cd", [&](int x, int y) { ink.push_back({x, y}); });
  EXPECT_EQ((std::vector<std::pair<int, int>>{{7, 15}}), ink);
  EXPECT_EQ(1, TextCells("cd"));
  SetShapedLanguage(LanguageCode(CurrentLanguage()));
  EXPECT_EQ(nullptr, FindShapedText("ab"));

  const std::string whole = WithSection(ShapedSection(good));
  const std::size_t sectionAt = whole.find("shaped ");
  for (std::size_t cut = sectionAt + 1; cut < whole.size(); ++cut)
    EXPECT_FALSE(ReadLanguageFile(whole.substr(0, cut), "xx", "0123456789abcdef", file, why)) << cut;
  // Each a section that is whole but does not add up.
  auto changed = [&](auto change) {
    ShapedParts parts = good;
    change(parts);
    return ShapedSection(parts);
  };
  const std::vector<std::string> kBad = {
      changed([](ShapedParts& p) { p.places[1][0] = 2; }),                  // a glyph not there
      changed([](ShapedParts& p) { p.glyphs[1][2] = 2; }),                  // rows past the bits
      changed([](ShapedParts& p) { p.glyphs[0][0] = 6; }),                  // rows starting past them
      changed([](ShapedParts& p) { std::swap(p.texts[0], p.texts[1]); }),   // out of order
      changed([](ShapedParts& p) { p.texts[1].first = "ab"; }),             // twice
      changed([](ShapedParts& p) { p.texts[1].second[1] = 2; }),            // more places than there are
      changed([](ShapedParts& p) { p.texts[0].first = ""; }),               // no text
      changed([](ShapedParts& p) { p.direction = "up"; }),
      changed([](ShapedParts& p) { p.after = "x"; }),                       // bytes left over
      ShapedSection(good, "0000000000000000"),                              // a byte changed
  };
  for (std::size_t i = 0; i < kBad.size(); ++i) {
    EXPECT_FALSE(ReadLanguageFile(WithSection(kBad[i]), "xx", "0123456789abcdef", file, why)) << i;
    EXPECT_EQ("cut short or damaged", why) << i;
    EXPECT_TRUE(file.entries.empty()) << i;
    EXPECT_EQ(0, file.shaped.textCount) << i;
  }
}
