// The keys the SDL back-end hands the program, from key presses and typed
// text, kept free of SDL so it can be tested: each key once, in order.
#pragma once

#include <string>

#include "platform/keys.h"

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

// What each of those keys gives (platform/keys.h).
struct KeyText {
  Key key;
  std::string text;
};
inline const KeyText kKeyTexts[] = {
    {Key::kEnter, kKeyEnter},       {Key::kKeypadEnter, kKeyEnter},   {Key::kEscape, kKeyEsc},
    {Key::kBackspace, kKeyBackspace}, {Key::kTab, kKeyTab},           {Key::kF1, FunctionKey(1)},
    {Key::kF2, FunctionKey(2)},     {Key::kF3, FunctionKey(3)},       {Key::kF4, FunctionKey(4)},
    {Key::kF5, FunctionKey(5)},     {Key::kF6, FunctionKey(6)},       {Key::kF7, FunctionKey(7)},
    {Key::kF8, FunctionKey(8)},     {Key::kF9, FunctionKey(9)},       {Key::kF10, FunctionKey(10)},
    {Key::kUp, kKeyUp},             {Key::kDown, kKeyDown},           {Key::kLeft, kKeyLeft},
    {Key::kRight, kKeyRight},       {Key::kHome, kKeyHome},           {Key::kEnd, kKeyEnd},
    {Key::kPageUp, kKeyPageUp},     {Key::kPageDown, kKeyPageDown},   {Key::kInsert, kKeyInsert},
    {Key::kDelete, kKeyDelete},
};

// PressedKey: what a key press gives, or empty text.
inline std::string PressedKey(Key key, Typing& typing) {
  if (key >= Key::kKeypad0 && key <= Key::kKeypad9) {
    typing.keypadHeld = key;
    typing.keypadDigit = static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::kKeypad0)));
    return std::string(1, typing.keypadDigit);
  }
  for (const KeyText& row : kKeyTexts)
    if (row.key == key) return row.text;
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
