// C++ string literals for the build-time tools that write tables of texts
// (tools/catgen, tools/collategen, tools/shapegen).
#pragma once

#include <cstdio>
#include <string>

// A C++ string literal; every byte outside plain printable ASCII as a
// three-digit octal escape, which never runs into the next character.
inline std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"";
}
