// What a settings problem tells the adult to write instead: where a key
// belongs (above the first section, or under its own), the key or section
// meant by a typo, a value without its quotes.
#pragma once

#include <string>

// Whether a [section] holds keys of the settings table ("counting").
bool IsKnownSection(const std::string& section);

// The problem of a key that no row has, written name under section (""
// above the first section) in a file whose first section is firstSection:
// "unknown key 'counting.kiosk': kiosk goes above [counting]", or with the
// key meant by a typo, or where to find the keys.
std::string UnknownKeyProblem(const std::string& section, const std::string& name, const std::string& firstSection);
// The same for a key given in full (the command line's --set, a lock).
std::string UnknownKeyProblem(const std::string& key);
// The problem of a [section] that holds no keys, with the one meant.
std::string UnknownSectionProblem(const std::string& section);

// value in quotes ("nl" or 'nl'), and what lies between them; false for a
// value without.
bool InQuotes(const std::string& value, std::string& unquoted);
