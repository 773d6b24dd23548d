// The table of every language MOLO can ship: one row per language with its
// code, its voice for espeak-ng, its tag for the browser's speech, its script,
// what its words need of the matching game's layout, its direction and the
// digits its children learn.
#pragma once

#include <string>

// Scripts (the chooser orders names by the CLDR's collation, which has an
// order of scripts of its own; a locale's script subtag is matched by them).
enum Script {
  kLatin, kGreek, kCyrillic, kArmenian, kGeorgian, kEthiopic, kHebrew, kArabic, kDevanagari, kBengali, kTamil,
  kThai, kHangul, kJapanese, kHanSimplified, kHanTraditional,
};

#include "toolkit/digits.h"

struct LanguageRow {
  const char* code;    // gettext's form: "de", "pt_BR"
  const char* voice;   // espeak-ng's voice name; "" for none
  const char* tag;     // BCP 47, for the browser's speech: "pt-BR"
  Script script;
  bool wideWords;      // number words of more than 10 cells
  bool rightToLeft;
  DigitSet digits;     // the CLDR's default numbering system
};

// The regions whose children learn other digits than their language's
// default: Arabic in the Maghreb and the Emirates counts in 0-9.
struct RegionDigits {
  const char* code;    // the language's
  const char* region;  // lower case
  DigitSet digits;
};
extern const RegionDigits kRegionDigits[];
extern const int kRegionDigitsCount;

// The row for a catalogue's code, or nullptr when the table has none.
const LanguageRow* FindLanguageRow(const std::string& code);
// A row for every code a catalogue may have, English first.
extern const LanguageRow kLanguageRows[];
extern const int kLanguageRowCount;
