// Text from outside made safe for a message (see printable.h).
#include "toolkit/printable.h"

#include <cstdio>

#include "toolkit/utf8.h"

namespace {

// The escape of one byte.
std::string Escape(unsigned char byte) {
  switch (byte) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    case '\\': return "\\\\";
    default: {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      return hex;
    }
  }
}

}  // namespace

std::string Printable(const std::string& text) {
  std::string out;
  int characters = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (characters == kRepeatedCharactersMax) return out + "...";
    const std::size_t from = at;
    const char32_t c = NextCharacter(text, at);
    // Controls (C0, DEL and C1), the backslash and bad bytes: each byte escaped.
    if (c == kNotACharacter || c < 0x20 || c == '\\' || (c >= 0x7F && c <= 0x9F)) {
      for (std::size_t i = from; i < at; ++i) out += Escape(static_cast<unsigned char>(text[i]));
    } else {
      out.append(text, from, at - from);
    }
    ++characters;
  }
  return out;
}

std::string Quoted(const std::string& text) {
  // Built a piece at a time: g++ 12 wrongly warns (-Wrestrict) about "'" + a string.
  std::string quoted(1, '\'');
  quoted += Printable(text);
  quoted += '\'';
  return quoted;
}
