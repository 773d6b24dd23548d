// The digits the child's numerals are drawn in: the CLDR's numbering
// systems a child may be taught, latn 0-9, arab ٠-٩, arabext ۰-۹, deva ०-९
// and beng ০-৯. The shell sets the current one with the language; the
// segment digits, the printed numbers and the keys follow it.
#pragma once

#include <string>

enum DigitSet { kLatnDigits, kArabDigits, kArabextDigits, kDevaDigits, kBengDigits, kDigitSetCount };

void SetDigitSet(int digitSet);
int CurrentDigitSet();
// Text with its digits 0-9 in the current digit set ("12" as "١٢").
std::string ShownDigits(const std::string& text);
// The value 0-9 of a key that types a digit: 0-9 or a digit of any of the
// sets (a keyboard laid out for Arabic types ٣); -1 for any other key.
int DigitOfKey(const std::string& key);
