// The text of a settings file, read with inih: its keys and values, each
// with its line, and each problem of the text with its line.
#pragma once

#include <string>
#include <vector>

// A settings file stops being read here: what follows is not looked at.
constexpr std::size_t kSettingsFileLimit = 64 * 1024;

// One "key = value" of a file; the key in full, "counting.numbers" for
// numbers under [counting], in small letters, and its two parts as written
// (section "" above the first section).
struct FileSetting {
  std::string key;
  std::string value;
  int line;
  std::string section, name;
};

// One [section] of a file, its name in small letters, with its line.
struct FileSection {
  std::string name;
  int line;
};

// One problem of a file, with its line (0 for the file as a whole).
struct FileProblem {
  int line;
  std::string text;
};

// Reads a settings file's text: the settings in the order written, and
// each line that is not one (bad UTF-8, control characters, a line too long,
// a line that is neither a setting, a section nor a comment, a section given
// a second time); a file saved as UTF-16 is that one problem, on its first
// line. The keys and values are not checked here. sections, when given,
// gets each section in the order written.
void ReadSettingsText(const std::string& text, std::vector<FileSetting>& settings,
                      std::vector<FileProblem>& problems, std::vector<FileSection>* sections = nullptr);
