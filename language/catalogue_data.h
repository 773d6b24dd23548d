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
  const char* name;  // the language's own name: "Deutsch", "Français"
  // The texts are in a file of their own (the browser's lang-CODE.txt, see
  // language/file.h), read when the language is chosen; entries is
  // then empty.
  bool inFile;
};

// English first, then the languages in the order of po/LINGUAS.
extern const Catalogue kCatalogues[];
extern const int kCatalogueCount;
// The catalogues' build, which every language file of it names.
extern const char kCatalogueBuild[];
