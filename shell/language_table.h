// The table of every language MOLO can ship: one row per language with its
// code, its voice for espeak-ng, its tag for the browser's speech, its script
// and what its words need of the matching game's layout.
#pragma once

#include <string>

// Scripts (the chooser orders names by the CLDR's collation, which has an
// order of scripts of its own).
enum Script { kLatin, kGreek, kCyrillic, kArmenian, kGeorgian, kEthiopic };

struct LanguageRow {
  const char* code;    // gettext's form: "de", "pt_BR"
  const char* voice;   // espeak-ng's voice name; "" for none
  const char* tag;     // BCP 47, for the browser's speech: "pt-BR"
  Script script;
  bool wideWords;      // number words of more than 10 characters
};

// The row for a catalogue's code, or nullptr when the table has none.
const LanguageRow* FindLanguageRow(const std::string& code);
// A row for every code a catalogue may have, English first.
extern const LanguageRow kLanguageRows[];
extern const int kLanguageRowCount;
