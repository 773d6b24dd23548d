// The keys the SDL back-end hands the program, from key presses and typed
// text, kept free of SDL so it can be tested: each key once, in order.
#pragma once

#include <string>

namespace platform::sdl {

// The keys that give something on their own press. Printable characters come
// from typed text instead (so Shift and the desktop's layout apply); every
// other key gives nothing.
enum class Key {
  kOther,
  kEnter, kEscape, kBackspace, kTab,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kKeypad0, kKeypad1, kKeypad2, kKeypad3, kKeypad4,
  kKeypad5, kKeypad6, kKeypad7, kKeypad8, kKeypad9, kKeypadEnter,
};

// A keypad digit is given on its press whatever NumLock says; with NumLock on
// the same digit then arrives as typed text too, and is dropped while that
// keypad key is still down. (So the same digit typed on the main row while
// the keypad key is held with NumLock off is lost; that is the price of not
// trusting SDL's idea of NumLock.)
struct Typing {
  Key keypadHeld = Key::kOther;
  char keypadDigit = 0;
};

// Code 0 and a scan code for keys without a character code (PC numbering).
struct KeyCode {
  Key key;
  char code;
  char scan;
};
// Key               Code Scan
inline constexpr KeyCode kKeyCodes[] = {
    {Key::kEnter,       13,  0},
    {Key::kKeypadEnter, 13,  0},
    {Key::kEscape,      27,  0},
    {Key::kBackspace,    8,  0},
    {Key::kTab,          9,  0},
    {Key::kF1,           0, 59},
    {Key::kF2,           0, 60},
    {Key::kF3,           0, 61},
    {Key::kF4,           0, 62},
    {Key::kF5,           0, 63},
    {Key::kF6,           0, 64},
    {Key::kF7,           0, 65},
    {Key::kF8,           0, 66},
    {Key::kF9,           0, 67},
    {Key::kF10,          0, 68},
    {Key::kUp,           0, 72},
    {Key::kDown,         0, 80},
    {Key::kLeft,         0, 75},
    {Key::kRight,        0, 77},
    {Key::kHome,         0, 71},
    {Key::kEnd,          0, 79},
    {Key::kPageUp,       0, 73},
    {Key::kPageDown,     0, 81},
    {Key::kInsert,       0, 82},
    {Key::kDelete,       0, 83},
};

// PressedKey: what a key press gives, or empty text.
inline std::string PressedKey(Key key, Typing& typing) {
  if (key >= Key::kKeypad0 && key <= Key::kKeypad9) {
    typing.keypadHeld = key;
    typing.keypadDigit = static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::kKeypad0)));
    return std::string(1, typing.keypadDigit);
  }
  for (const KeyCode& row : kKeyCodes)
    if (row.key == key) return row.code != 0 ? std::string(1, row.code) : std::string{'\0', row.scan};
  return "";
}

// ReleasedKey: a key went up; its keypad digit can no longer arrive as text.
inline void ReleasedKey(Key key, Typing& typing) {
  if (key == typing.keypadHeld) typing = Typing{};
}

// TypedKeys: the keys typed text gives, one character each; only printable
// ASCII counts (the font has nothing else).
inline std::string TypedKeys(const char* utf8, Typing& typing) {
  std::string keys;
  for (const char* c = utf8; *c != '\0'; ++c) {
    if (*c < ' ' || *c > '~') continue;
    if (*c == typing.keypadDigit) {
      typing.keypadDigit = 0;
      continue;
    }
    keys += *c;
  }
  return keys;
}

}  // namespace platform::sdl
