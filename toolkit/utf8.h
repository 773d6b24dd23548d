// Reading UTF-8 text one character at a time, as the text printer and the
// help viewer count it: one character is one text cell. Header only, so the
// build-time tools use the same rules.
#pragma once

#include <cstddef>
#include <string>

// What a byte that starts no well-formed character reads as.
constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// The character at text[at]; at moves past it. A byte that does not begin a
// well-formed sequence (cut short, overlong, a surrogate, past U+10FFFF) is
// a character of its own, kNotACharacter, so bad bytes each take one cell.
inline char32_t NextCharacter(const std::string& text, std::size_t& at) {
  const unsigned char first = static_cast<unsigned char>(text[at++]);
  if (first < 0x80) return first;
  int more = first >= 0xC2 && first <= 0xDF ? 1 : first >= 0xE0 && first <= 0xEF ? 2
           : first >= 0xF0 && first <= 0xF4 ? 3 : -1;
  if (more < 0 || at + more > text.size()) return kNotACharacter;
  char32_t cp = first & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return kNotACharacter;
    cp = (cp << 6) | (next & 0x3F);
  }
  const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < smallest[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kNotACharacter;
  at += more;
  return cp;
}

// How many characters, and so text cells, text takes.
inline int CharacterCount(const std::string& text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) NextCharacter(text, at);
  return count;
}

// Keeps the first count characters of text.
inline void KeepCharacters(std::string& text, int count) {
  std::size_t at = 0;
  for (int kept = 0; kept < count && at < text.size(); ++kept) NextCharacter(text, at);
  text.resize(at);
}
