// The translations, generated at build time from the PO files of po/ (see
// tools/catgen.cpp): one catalogue per language, English first with none.
#pragma once

struct CatalogueEntry {
  const char* context;  // "" for none
  const char* english;
  const char* text;
};

struct Catalogue {
  const char* code;  // "en", "nl", ...
  const CatalogueEntry* entries;
  int entryCount;
};

// English first, then the languages in the order of po/LINGUAS.
extern const Catalogue kCatalogues[];
extern const int kCatalogueCount;
