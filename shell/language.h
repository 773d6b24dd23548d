// The languages MOLO is shown in and the texts of each: the catalogues made
// from po/ at build time, looked up here; English needs none. Every change
// of language goes through SetLanguage, which keeps it in the shell's state.
#pragma once

#include <string>
#include <vector>

#include "toolkit/spoken_names.h"

// --- The languages --------------------------------------------------------------
// English is 0, the rest follow po/LINGUAS (shell/language_table.h says
// how each speaks and is laid out).
int LanguageCount();
// "en", "nl", "pt_BR", ... for language 0 .. LanguageCount() - 1.
std::string LanguageCode(int language);
// The language's espeak-ng voice ("pt-br"; "" when espeak-ng has none) and
// its BCP 47 tag for the browser's speech ("pt-BR").
std::string LanguageVoice(int language);
std::string LanguageTag(int language);
// False for a language without a voice: it plays silent.
bool LanguageHasVoice(int language);
// True when the language's number words need the matching game's wide frames.
bool LanguageHasWideWords(int language);
// The language's script (Script of shell/language_table.h).
int LanguageScript(int language);
// True for a language written right to left: its texts are aligned right.
bool LanguageIsRightToLeft(int language);
// The digits (DigitSet of shell/language_table.h) a child learns in
// language, in the region locale names ("ar_MA.UTF-8": 0-9) or by default.
int LanguageDigitSet(int language, const std::string& locale);
// The language a code, locale name or language tag names ("NL", "pt-BR",
// "pt_BR.UTF-8", "nb_NO", "no"), or -1: its language with its region first,
// then its language alone, then another name of a shipped language; a name
// asking for a script the language is not written in names none.
int LanguageOfName(const std::string& name);
// True when code names a language of the list (LanguageOfName).
bool IsKnownLanguage(const std::string& code);
// The codes for a message: "en, nl, de, fr, es".
std::string KnownLanguageCodes();
// The same, as lines of at most width characters, each after indent.
std::string WrappedLanguageCodes(int width, const std::string& indent);
// What is said of a language value that names no language: one line naming
// it (the usage that follows on the command line lists the codes, wrapped).
std::string UnknownLanguageMessage(const std::string& code);
// The order the language chooser lists the languages in: those of
// preferences (as PreferredLanguages gives them) first, then the rest by
// their own names as the CLDR collates them (shell/language_order.h).
void ChooserOrder(const std::vector<std::string>& preferences, std::vector<int>& order);
// True when a typed character finds the language's name: it collates as
// the name's first letter, case and marks aside ("c" finds "Čeština").
bool NameFoundByLetter(int language, char32_t typed);

// The language's own name, as a child's parent would know it in a list of
// languages ("Deutsch", "Français"), from that language's catalogue.
std::string LanguageName(int language);

// --- Choosing one ---------------------------------------------------------------
// The language to start in: option's (the --lang value, empty when not
// given), else the first of preferences that names a known language, as the
// platform gives them ("nl_BE.UTF-8", "de-AT", "fr"), else English. False,
// with English, when option names no known language.
bool ResolveLanguage(const std::string& option, const std::vector<std::string>& preferences, int& language);
// Resolves with the user's preferences from the platform and sets the result.
bool ChooseStartLanguage(const std::string& option);
// The one way to change the language (state.language); anything that speaks
// or shows text follows it from here on.
void SetLanguage(int language);

// --- Texts ----------------------------------------------------------------------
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
