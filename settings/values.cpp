// Reading the values of settings (see values.h).
#include "settings/values.h"

#include <array>
#include <cstdlib>

#include "platform/text.h"
#include "toolkit/printable.h"

// Turns a setting's text into a named value, a flag, a number, a list or a time, and writes the
// caller's output only once the whole text has passed. A refusal returns false with that output
// untouched and, except from the plain name lookup, a line in problem. The list reader checks its
// parts with the whole-number reader.
bool ReadNamed(const std::string& word, std::initializer_list<NamedValue> names, int& value) {
  for (const NamedValue& named : names)
    if (word == named.name) {
      value = named.value;
      return true;
    }
  return false;
}

bool ReadYesNo(const std::string& value, bool& yes, std::string& problem) {
  const std::string word = Lower(value);
  for (const char* on : {"yes", "on", "true", "1"})
    if (word == on) {
      yes = true;
      return true;
    }
  for (const char* off : {"no", "off", "false", "0"})
    if (word == off) {
      yes = false;
      return true;
    }
  problem = Quoted(value) + " is neither yes nor no (yes, no, on, off, true, false, 1, 0)";
  return false;
}

bool ReadWholeNumber(const std::string& value, int low, int high, int& number, std::string& problem) {
  const std::string word = Trimmed(value);
  int read = 0;
  // Six characters at most keep read at 999999 or below, so it cannot overflow; a sign fails the
  // digit test.
  bool good = !word.empty() && word.size() <= 6;
  for (char c : word) {
    good = good && c >= '0' && c <= '9';
    if (good) read = read * 10 + (c - '0');
  }
  if (!good || read < low || read > high) {
    problem = Quoted(value) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  number = read;
  return true;
}

bool ReadNumberList(const std::string& value, int highest, bool* named, std::string& problem) {
  // Ten slots, so highest may be at most 9. Marks gather here first: "1,2,x" fails with named
  // unchanged.
  std::array<bool, 10> chosen{};
  for (const std::string& part : Split(value, ',')) {
    int number = 0;
    std::string ignored;
    if (!ReadWholeNumber(part, 1, highest, number, ignored)) {
      problem = Quoted(value) + " is not a list of numbers from 1 to " + std::to_string(highest) + " (such as 1,2," +
                std::to_string(highest) + ")";
      return false;
    }
    chosen[number] = true;
  }
  // named needs room for highest + 1 flags; named[0] becomes false, as parts start at 1.
  for (int i = 0; i <= highest; ++i) named[i] = chosen[i];
  return true;
}

bool ReadSeconds(const std::string& value, double low, double high, const char* what, const char* range,
                 double& seconds, std::string& problem) {
  char* end = nullptr;
  const std::string word = Trimmed(value);
  const double read = std::strtod(word.c_str(), &end);
  // Text left after the number, as in "2s", is refused; the negated range test also refuses NaN.
  if (word.empty() || *end != '\0' || !(read >= low && read <= high)) {
    problem = std::string(what) + " " + Quoted(value) + " is not a number of seconds from " + range;
    return false;
  }
  seconds = read;
  return true;
}
