// Reading a language's file (see file.h).
#include "language/file.h"

#include <cstdlib>

#include "platform/text.h"

namespace {

// The next line of text from at, without its line feed; false when there is
// no line feed.
bool NextLine(const std::string& text, std::size_t& at, std::string& line) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string::npos) return false;
  line = text.substr(at, end - at);
  at = end + 1;
  return true;
}

// A count written in decimal digits only, at most 9 of them.
bool Count(const std::string& word, std::size_t& count) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::strtoul(word.c_str(), nullptr, 10);
  return true;
}

}  // namespace

bool ReadLanguageFile(const std::string& bytes, const std::string& code, const std::string& build,
                      LanguageFile& file, std::string& why) {
  file.bytes.clear();
  file.entries.clear();
  std::size_t at = 0;
  std::string line;
  if (!NextLine(bytes, at, line) || Split(line, ' ').size() != 4 || Split(line, ' ')[0] != "molo-language")
    return why = "not a language file of MOLO", false;
  const std::vector<std::string> head = Split(line, ' ');
  if (head[1] != "1") return why = "of another format (" + head[1].substr(0, 8) + ")", false;
  if (head[2] != build) return why = "of another build", false;
  if (head[3] != code) return why = "of another language", false;
  std::size_t count = 0, length = 0;
  if (!NextLine(bytes, at, line) || Split(line, ' ').size() != 3 || Split(line, ' ')[0] != "texts" ||
      !Count(Split(line, ' ')[1], count) || !Count(Split(line, ' ')[2], length))
    return why = "cut short or damaged", false;
  if (bytes.size() - at < length || bytes.compare(at + length, std::string::npos, "end\n") != 0)
    return why = "cut short or damaged", false;
  file.bytes = bytes.substr(at, length);
  // Each text is three strings, each ending with a NUL.
  std::vector<const char*> parts;
  for (std::size_t start = 0; start < file.bytes.size();) {
    const std::size_t end = file.bytes.find('\0', start);
    if (end == std::string::npos) break;
    parts.push_back(file.bytes.data() + start);
    start = end + 1;
  }
  const std::size_t used = parts.empty() ? 0 : file.bytes.rfind('\0') + 1;
  if (parts.size() != 3 * count || used != file.bytes.size()) {
    file.bytes.clear();
    return why = "cut short or damaged", false;
  }
  for (std::size_t i = 0; i < count; ++i) file.entries.push_back({parts[3 * i], parts[3 * i + 1], parts[3 * i + 2]});
  return true;
}
