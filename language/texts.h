// The texts of the language shown, from the catalogues made from po/ at
// build time (English needs none): every text the program shows or says in
// a language is looked up here.
#pragma once

#include <string>

#include "toolkit/spoken_names.h"

// The language the texts are in now (0 English, see language/languages.h).
int CurrentLanguage();
// Makes language's catalogue the one texts come from. False, with the
// language as it was, when its texts cannot be had (a language file of the
// browser that is missing or damaged: one line says so).
bool UseCatalogue(int language);

// The text to show for an English one in the current language: the
// catalogue's translation, or the English text where it has none.
const char* Tr(const char* english);
const char* TrIn(const char* context, const char* english);
// The same for a text made at run time (a help page); false, with the English
// text, when the catalogue has no translation of it.
bool Translate(const std::string& context, const std::string& english, std::string& text);
// Marks a text for the translation template where it is defined (a table of
// texts shown later through TrIn); returns it unchanged.
constexpr const char* Marked(const char* english) { return english; }
constexpr const char* Marked(const char* /*context*/, const char* english) { return english; }

// --- Number words ---------------------------------------------------------------
// The word for number (0..19) in the current language, or in language; ""
// for a number outside.
const char* NumberWord(int number);
const char* NumberWordIn(int language, int number);

// --- What the voice names --------------------------------------------------------
// A name of toolkit/spoken_names.h in the current language; "" for a name
// outside the list.
const char* SpokenNameText(int name);
