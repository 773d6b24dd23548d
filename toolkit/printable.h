// Text from outside the program (a command-line argument, a file name) made
// safe to repeat in a message on a terminal.
#pragma once

#include <string>

// How many characters of an argument, a value or a path a message repeats
// at most.
constexpr int kRepeatedCharactersMax = 80;

// text with every control character and every byte that is not well-formed
// UTF-8 written as an escape (\n, \t, \e, \xHH, \\ for a backslash), cut
// after kRepeatedCharactersMax characters, with "..." after a cut. Everything else
// (letters of any script) stays as it is.
std::string Printable(const std::string& text);

// The same between single quotes, as a message names a value: 'nl\n'.
std::string Quoted(const std::string& text);
