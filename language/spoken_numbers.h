// What the voice is given for the numbers 0-99 in a language: the digits,
// which espeak-ng says as its own number words, or, where those are not the
// words the language writes (the catalogue's and the CLDR's), the words.
#pragma once

#include <array>
#include <string>

#include "toolkit/speech.h"

// For each number of 0-99 the word the voice is given for it in language,
// or "" where it is given the digits.
void SpokenNumberTexts(int language, NumberTexts& texts);
