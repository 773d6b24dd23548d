// The languages MOLO is shown in: their codes and names, how each speaks
// and is written, and the language a code, a locale or a tag names.
#pragma once

#include <string>
#include <vector>

// English is 0, the rest follow po/LINGUAS (language/table.h says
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
// True for a language written right to left: its texts are aligned right.
bool LanguageIsRightToLeft(int language);
// The digits (DigitSet of language/table.h) a child learns in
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
// their own names as the CLDR collates them (language/order.h).
void ChooserOrder(const std::vector<std::string>& preferences, std::vector<int>& order);
// True when a typed character finds the language's name: it collates as
// the name's first letter, case and marks aside ("c" finds "Čeština").
bool NameFoundByLetter(int language, char32_t typed);

// The language's own name, as a child's parent would know it in a list of
// languages ("Deutsch", "Français"), from that language's catalogue.
std::string LanguageName(int language);

// The language to start in: option's (the --lang value, empty when not
// given), else the first of preferences that names a known language, as the
// platform gives them ("nl_BE.UTF-8", "de-AT", "fr"), else English. False,
// with English, when option names no known language.
bool ResolveLanguage(const std::string& option, const std::vector<std::string>& preferences, int& language);
