// The SDL back-end's keys: what presses and typed text give, each key once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

using platform::sdl::Key;

// Every row starts with nothing typed before it, so this checks the code of a press alone; how a
// press and its text share one key is left to the event runs further down.
TEST(SdlKeys, PressesGiveTheirCodeOrZeroAndScanCode) {
  struct Case {
    Key key;
    std::string text;
  };
  // Keys without a character give two bytes, a zero and then the scan code. The explicit length 2
  // keeps them whole: built from the bare literal, the string would end at the zero and come out
  // empty.
  const Case cases[] = {
      {Key::kEnter, "\r"},
      {Key::kKeypadEnter, "\r"},
      {Key::kEscape, "\x1b"},
      {Key::kBackspace, "\b"},
      {Key::kTab, "\t"},
      {Key::kF1, std::string("\0;", 2)},
      {Key::kF2, std::string("\0<", 2)},
      {Key::kF10, std::string("\0D", 2)},
      {Key::kUp, std::string("\0H", 2)},
      {Key::kDown, std::string("\0P", 2)},
      {Key::kLeft, std::string("\0K", 2)},
      {Key::kRight, std::string("\0M", 2)},
      {Key::kHome, std::string("\0G", 2)},
      {Key::kEnd, std::string("\0O", 2)},
      {Key::kPageUp, std::string("\0I", 2)},
      {Key::kPageDown, std::string("\0Q", 2)},
      {Key::kInsert, std::string("\0R", 2)},
      {Key::kDelete, std::string("\0S", 2)},
      {Key::kKeypad0, "0"},
      {Key::kKeypad9, "9"},
      // Letters, digits and the rest come as typed text; F11 is the window's.
      {Key::kOther, ""},
      {Key::kF11, ""},
  };
  for (const Case& c : cases) {
    // A fresh Typing for each row, so a keypad digit pressed in one cannot affect the next.
    platform::sdl::Typing typing;
    EXPECT_EQ(c.text, platform::sdl::PressedKey(c.key, typing)) << static_cast<int>(c.key);
  }
}

// A run of keyboard events, as SDL delivers them, and the keys they give.
struct Event {
  // A press or release uses only key, and a text event only text; the other field is a filler.
  enum { kPress, kText, kRelease } kind;
  Key key;
  const char* text;
};

// One Typing lives through the whole run, because whether a text event counts can depend on the
// press before it. With NumLock on, keypad 5 arrives as a press and as the text "5": the press
// gives the key and the text must add nothing.
std::vector<std::string> KeysOf(const std::vector<Event>& events) {
  platform::sdl::Typing typing;
  std::vector<std::string> keys;
  for (const Event& e : events) {
    if (e.kind == Event::kPress) {
      std::string key = platform::sdl::PressedKey(e.key, typing);
      // An empty result means the press gives no key itself, as for a letter, whose text event
      // follows.
      if (!key.empty()) keys.push_back(key);
    } else if (e.kind == Event::kText) {
      // One text event can carry several characters; "aB" becomes the two keys "a" and "B".
      for (char c : platform::sdl::TypedKeys(e.text, typing)) keys.emplace_back(1, c);
    } else {
      // A release adds no key, but it is passed on since it may change what later text gives.
      platform::sdl::ReleasedKey(e.key, typing);
    }
  }
  return keys;
}

TEST(SdlKeys, EveryKeyCountsOnceInOrder) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> keys;
  };
  // The second run is the counterpart of the first: no text follows the keypad press, so the "5"
  // typed later is a key of its own and must not be dropped.
  const Case cases[] = {
      {"keypad digit with NumLock on",
       {{Event::kPress, Key::kKeypad5, ""}, {Event::kText, Key::kOther, "5"}, {Event::kRelease, Key::kKeypad5, ""}},
       {"5"}},
      {"keypad digit with NumLock off, then the same digit typed",
       {{Event::kPress, Key::kKeypad5, ""}, {Event::kRelease, Key::kKeypad5, ""},
        {Event::kPress, Key::kOther, ""}, {Event::kText, Key::kOther, "5"}},
       {"5", "5"}},
      {"held keypad digit repeating with NumLock on",
       {{Event::kPress, Key::kKeypad7, ""}, {Event::kText, Key::kOther, "7"},
        {Event::kPress, Key::kKeypad7, ""}, {Event::kText, Key::kOther, "7"},
        {Event::kRelease, Key::kKeypad7, ""}},
       {"7", "7"}},
      {"keypad digit and Enter among typed keys",
       {{Event::kText, Key::kOther, "1"}, {Event::kPress, Key::kKeypad2, ""}, {Event::kText, Key::kOther, "2"},
        {Event::kRelease, Key::kKeypad2, ""}, {Event::kText, Key::kOther, "2"},
        {Event::kPress, Key::kKeypadEnter, ""}},
       {"1", "2", "2", "\r"}},
      {"shifted letters and punctuation",
       {{Event::kText, Key::kOther, "aB"}, {Event::kText, Key::kOther, "-!"}, {Event::kText, Key::kOther, " "}},
       {"a", "B", "-", "!", " "}},
      {"characters the font does not have",
       {{Event::kText, Key::kOther, "\xc3\xa9"}, {Event::kText, Key::kOther, "x\x7f\x01"}},
       {"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.keys, KeysOf(c.events)) << c.name;
}
