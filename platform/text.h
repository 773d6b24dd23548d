// Small helpers for plain text, from the back-ends up to the settings:
// case, blanks at the ends, parts between separators. Bytes other than
// ASCII letters and the separators pass through as they are, so UTF-8
// text keeps its characters. Header only, like toolkit/utf8.h.
#pragma once

#include <cctype>
#include <string>
#include <vector>

// text with its ASCII letters in lower case.
inline std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// text without the blanks at either end, blanks being the characters of
// blanks: spaces and tabs unless told otherwise.
inline std::string Trimmed(const std::string& text, const char* blanks = " \t") {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The parts of text between its separators, empty ones too: "a,,b" is
// "a", "" and "b"; "" is one empty part.
inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The lines of text, each without its line feed; a line feed at the very
// end starts no line of its own, so "" has no lines and "a\n" one.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  if (lines.back().empty()) lines.pop_back();
  return lines;
}
