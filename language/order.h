// The languages in the order of their own names, made at build time by
// tools/collategen with the CLDR's root collation (so the game needs no
// collation of its own), and the letters a typed key finds each name by.
#pragma once

// Language numbers (as LanguageCode takes them), their names in collation
// order: Latin names first, then Greek, Cyrillic, Georgian, Armenian, ...
extern const int kCollatedLanguages[];
extern const int kCollatedLanguageCount;
// For each language number, every character the program's texts use that
// collates as its name's first letter, case and marks aside ("Cc" and "Čč"
// for Čeština), in UTF-8.
extern const char* const kNameInitials[];
