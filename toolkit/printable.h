// Text from outside the program (a command-line argument, a file name) made
// safe to repeat in a message on a terminal.
#pragma once

#include <string>

// How many characters of an argument a message repeats at most; a path
// (a folder, a file) is repeated whole.
constexpr int kRepeatedCharactersMax = 80;
constexpr int kPathCharactersMax = 4096;

// text with every control character and every byte that is not well-formed
// UTF-8 written as an escape (\n, \t, \e, \xHH, \\ for a backslash), cut
// after charactersMax characters, with "..." after a cut. Everything else
// (letters of any script) stays as it is.
std::string Printable(const std::string& text, int charactersMax = kRepeatedCharactersMax);
