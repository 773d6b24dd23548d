// The keys as the program reads them (platform::TakeKey): a key with a
// character code is that one character; a key without one is two, code 0
// and then the PC scan code (F1 is "\0;" since ';' is 59). Every back-end
// gives these, every screen compares with these, and the scripts and the
// settings name them from kNamedKeys.
#pragma once

#include <string>

inline const std::string kKeyEnter = "\r";
inline const std::string kKeyEsc = "\x1b";
inline const std::string kKeyBackspace = "\b";
inline const std::string kKeyTab = "\t";
inline const std::string kKeySpace = " ";

// A key without a character code, by its scan code.
inline std::string ScanKey(int scan) { return {'\0', static_cast<char>(scan)}; }
// F1 to F10: scan codes 59 to 68.
inline std::string FunctionKey(int n) { return ScanKey(58 + n); }

inline const std::string kKeyF1 = FunctionKey(1);
inline const std::string kKeyShiftTab = ScanKey(15);
inline const std::string kKeyUp = ScanKey(72);
inline const std::string kKeyDown = ScanKey(80);
inline const std::string kKeyLeft = ScanKey(75);
inline const std::string kKeyRight = ScanKey(77);
inline const std::string kKeyHome = ScanKey(71);
inline const std::string kKeyEnd = ScanKey(79);
inline const std::string kKeyPageUp = ScanKey(73);
inline const std::string kKeyPageDown = ScanKey(81);
inline const std::string kKeyInsert = ScanKey(82);
inline const std::string kKeyDelete = ScanKey(83);
// Ctrl+Alt+S, an adult's three keys: the settings view (no key of a
// child's), given as the scan code of S.
inline const std::string kKeySettingsView = ScanKey(31);

// A key as one number: its character code, or for a key without one its
// scan code times 256; 0 for what is no key.
inline int KeyNumber(const std::string& key) {
  if (key.size() == 1) return static_cast<unsigned char>(key[0]);
  if (key.size() == 2 && key[0] == '\0') return static_cast<unsigned char>(key[1]) * 256;
  return 0;
}

// Every key that has a name of its own (printable characters are their
// own names).
struct NamedKey {
  const char* name;
  std::string key;
};
inline const NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter},       {"Esc", kKeyEsc},         {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},           {"ShiftTab", kKeyShiftTab}, {"Space", kKeySpace},
    {"Up", kKeyUp},             {"Down", kKeyDown},       {"Left", kKeyLeft},
    {"Right", kKeyRight},       {"Home", kKeyHome},       {"End", kKeyEnd},
    {"PageUp", kKeyPageUp},     {"PageDown", kKeyPageDown}, {"Insert", kKeyInsert},
    {"Delete", kKeyDelete},     {"F1", FunctionKey(1)},   {"F2", FunctionKey(2)},
    {"F3", FunctionKey(3)},     {"F4", FunctionKey(4)},   {"F5", FunctionKey(5)},
    {"F6", FunctionKey(6)},     {"F7", FunctionKey(7)},   {"F8", FunctionKey(8)},
    {"F9", FunctionKey(9)},     {"F10", FunctionKey(10)},
};
