// A text handed line by line to an INI reader (inih's ini_parse_stream and
// the browser build's web_ini::ParseStream), and each entry it reads noted
// as "section|name|value": for comparing the two readers on the same text.
#pragma once

#include <cstring>
#include <string>
#include <vector>

struct IniLines {
  std::vector<std::string> lines;
  std::size_t next = 0;
};

// The reader's line source: the next line of an IniLines, cut to the
// reader's buffer; null at the end.
inline char* NextIniLine(char* buffer, int size, void* stream) {
  IniLines& text = *static_cast<IniLines*>(stream);
  if (text.next >= text.lines.size()) return nullptr;
  std::string line = text.lines[text.next++].substr(0, static_cast<std::size_t>(size) - 2) + "\n";
  std::memcpy(buffer, line.c_str(), line.size() + 1);
  return buffer;
}

// The reader's handler: notes the entry in a std::vector<std::string>.
inline int NoteIniEntry(void* user, const char* section, const char* name, const char* value) {
  static_cast<std::vector<std::string>*>(user)->push_back(std::string(section) + "|" + name + "|" + value);
  return 1;
}
