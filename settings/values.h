// Reading the values of settings: the pieces the table's readers are made
// of (settings.cpp). Each checks a value as a settings file, the command
// line or the page address writes it; false, with one line in problem (or
// nothing, for ReadNamed), when it is not good.
#pragma once

#include <initializer_list>
#include <string>

// A value's name and what it stands for.
struct NamedValue {
  const char* name;
  int value;
};

// The value word names, when one of names is word.
bool ReadNamed(const std::string& word, std::initializer_list<NamedValue> names, int& value);
// A yes or no: yes/no, on/off, true/false, 1/0, in any case.
bool ReadYesNo(const std::string& value, bool& yes, std::string& problem);
// A whole number from low to high.
bool ReadWholeNumber(const std::string& value, int low, int high, int& number, std::string& problem);
// A list of whole numbers from 1 to highest, "1, 2, 6", as which of them are
// named (named[0] to named[highest]); at least one must be.
bool ReadNumberList(const std::string& value, int highest, bool* named, std::string& problem);
// A number of seconds from low to high, as "0.5" or "2"; what names the
// setting in the problem ("scan time"), range the numbers ("0.5 to 10").
bool ReadSeconds(const std::string& value, double low, double high, const char* what, const char* range,
                 double& seconds, std::string& problem);
