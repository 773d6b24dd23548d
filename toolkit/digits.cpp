// The current digit set (see digits.h).
#include "toolkit/digits.h"

#include "toolkit/utf8.h"

namespace {

// Stays a valid index into kZeros: SetDigitSet, its one writer, turns a value out of range into
// kLatnDigits.
int current = kLatnDigits;

// The code point of each set's zero.
constexpr char32_t kZeros[kDigitSetCount] = {U'0', 0x0660, 0x06F0, 0x0966, 0x09E6};

// Writes at most three bytes, enough up to 0xFFFF; the highest digit here is 0x09EF. 0x0663
// becomes D9 A3.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void SetDigitSet(int digitSet) { current = digitSet >= 0 && digitSet < kDigitSetCount ? digitSet : kLatnDigits; }

int CurrentDigitSet() { return current; }

std::string ShownDigits(const std::string& text) {
  if (current == kLatnDigits) return text;
  std::string out;
  // Bytes of a multibyte UTF-8 character are all 0x80 or above, so none is mistaken for a digit.
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      AppendUtf8(out, kZeros[current] + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

int DigitOfKey(const std::string& key) {
  std::size_t at = 0;
  if (key.empty()) return -1;
  const char32_t c = NextCharacter(key, at);
  // A key text of several characters is no digit, even when it starts with one.
  if (at != key.size()) return -1;
  // The sets' ranges don't overlap, so at most one matches: 0x0663 less 0x0660 gives 3.
  for (char32_t zero : kZeros)
    if (c >= zero && c <= zero + 9) return static_cast<int>(c - zero);
  return -1;
}
