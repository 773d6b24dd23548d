// Reading a settings file's text (see file_text.h): each line is
// looked at first (UTF-8, control characters, length, sections), then the
// good lines go to inih, one at a time, so that every key keeps its line.
#include "settings/file_text.h"

#include <ini.h>

#include <algorithm>

#include "platform/text.h"
#include "toolkit/printable.h"
#include "toolkit/utf8.h"

namespace {

// Lines longer than this are a problem; inih's own line buffer is 200 bytes.
constexpr std::size_t kLineMax = 190;

enum LineKind { kBlank, kComment, kSection, kOther };

// The text one line at a time for inih, and what became of each line.
struct Reading {
  std::vector<std::string> lines;
  std::vector<LineKind> kinds;
  std::vector<bool> taken;
  std::size_t next = 0;  // the line inih reads next
  std::vector<FileSetting>* settings;
};

// A line's blanks: the carriage return of a line end too.
constexpr const char* kBlanks = " \t\r";

// inih's reader: the next line, with its line feed.
char* NextLine(char* buffer, int size, void* stream) {
  Reading& reading = *static_cast<Reading*>(stream);
  if (reading.next >= reading.lines.size() || size < 2) return nullptr;
  std::string line = reading.lines[reading.next++].substr(0, static_cast<std::size_t>(size) - 2) + "\n";
  std::copy(line.begin(), line.end(), buffer);
  buffer[line.size()] = '\0';
  return buffer;
}

// inih's handler: one key and value of the line just read.
int TakeSetting(void* user, const char* section, const char* name, const char* value) {
  Reading& reading = *static_cast<Reading*>(user);
  const int line = static_cast<int>(reading.next);
  reading.taken[line - 1] = true;
  const std::string key = *section != '\0' ? Lower(section) + "." + Lower(name) : Lower(name);
  reading.settings->push_back({key, value, line, Lower(section), Lower(name)});
  return 1;
}

// What kind of line inih will see, by its first character.
LineKind KindOf(const std::string& line) {
  const std::string trimmed = Trimmed(line, kBlanks);
  if (trimmed.empty()) return kBlank;
  if (trimmed[0] == '#' || trimmed[0] == ';') return kComment;
  if (trimmed[0] == '[') return kSection;
  return kOther;
}

// A file saved as UTF-16 (as some editors save "Unicode" text): a byte
// order mark of its own, or the zero bytes that ASCII letters have there.
bool LooksLikeUtf16(const std::string& text) {
  if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) return true;
  return text.size() >= 4 && ((text[0] != '\0' && text[1] == '\0' && text[3] == '\0') ||
                              (text[0] == '\0' && text[1] != '\0' && text[2] == '\0'));
}

}  // namespace

void ReadSettingsText(const std::string& text, std::vector<FileSetting>& settings,
                      std::vector<FileProblem>& problems, std::vector<FileSection>* sectionsRead) {
  settings.clear();
  problems.clear();
  if (sectionsRead != nullptr) sectionsRead->clear();
  // Read as UTF-8 it would be a problem on every line: it is told once.
  if (LooksLikeUtf16(text)) {
    problems.push_back({1, "this file is UTF-16: save it as UTF-8"});
    return;
  }
  Reading reading;
  reading.settings = &settings;
  std::vector<std::string> sections;
  std::vector<std::string> lineProblems;
  // A byte-order mark is no problem; inih would pass over it too.
  const std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (std::string line : Lines(text.substr(start))) {
    bool utf8 = true, control = false;
    for (std::size_t at = 0; at < line.size();) {
      const char32_t c = NextCharacter(line, at);
      utf8 = utf8 && c != kNotACharacter;
      control = control || (c < 0x20 && c != '\t' && c != '\r') || c == 0x7F;
    }
    const char* bad = !utf8 ? "not UTF-8 text" : control ? "control characters (is this a text file?)"
                    : line.size() > kLineMax ? "a line longer than 190 bytes" : nullptr;
    std::string problem;
    if (bad != nullptr) {
      problem = std::string(bad) + "; the line is passed over";
      line.clear();
    }
    LineKind kind = KindOf(line);
    if (kind == kSection) {
      const std::string trimmed = Trimmed(line, kBlanks);
      const std::size_t close = trimmed.find(']');
      const std::string name = Lower(Trimmed(trimmed.substr(1, close == std::string::npos ? 0 : close - 1), kBlanks));
      if (close == std::string::npos || name.empty()) {
        problem = "a section name needs [ and ], such as [counting]";
      } else if (std::find(sections.begin(), sections.end(), name) != sections.end()) {
        problem = "section [" + Printable(name) + "] a second time (its keys are still read)";
      } else {
        sections.push_back(name);
        if (sectionsRead != nullptr) sectionsRead->push_back({name, static_cast<int>(reading.lines.size()) + 1});
      }
    }
    reading.lines.push_back(line);
    reading.kinds.push_back(kind);
    lineProblems.push_back(problem);
  }
  reading.taken.assign(reading.lines.size(), false);

  // The file's own rules: comments start with # or ; (also after a value,
  // following a blank), values take one line, and a key needs its value.
  ini_allow_multiline = false;
  ini_allow_inline_comments = true;
  static char kInlineComments[] = ";#";
  ini_inline_comment_prefixes = kInlineComments;
  ini_stop_on_first_error = false;
  ini_allow_no_value = false;
  ini_parse_stream(NextLine, &reading, TakeSetting, &reading);

  // Each line's problem, in the order of the lines; a line that reached
  // inih and gave no key is one inih found in error.
  for (std::size_t i = 0; i < reading.lines.size(); ++i) {
    if (reading.kinds[i] == kOther && !reading.taken[i]) lineProblems[i] = "not a setting: write key = value";
    if (!lineProblems[i].empty()) problems.push_back({static_cast<int>(i) + 1, lineProblems[i]});
  }
}
