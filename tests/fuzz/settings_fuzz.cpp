// Fuzzes a settings file's text: any bytes give lines of problems that name
// lines of the text, every setting the table takes stays within its range,
// and the browser build's INI reader reads the good lines as inih does.
#include <ini.h>

#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "platform/web/web_ini.h"
#include "settings/file_text.h"
#include "settings/settings.h"
#include "tests/ini/ini_lines.h"

namespace {

bool Within(NumberRange range, int low, int high) {
  return range.low >= low && range.low <= range.high && range.high <= high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<FileSetting> settings;
  std::vector<FileProblem> problems;
  ReadSettingsText(text, settings, problems);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 0;
  for (const FileProblem& problem : problems) {
    if (problem.line < previous || problem.line < 1 || problem.line > lines) std::abort();
    previous = problem.line;
  }
  Settings taken = DefaultSettings();
  for (const FileSetting& setting : settings) {
    if (setting.line < 1 || setting.line > lines) std::abort();
    if (const SettingRow* row = FindSetting(setting.key)) {
      std::string problem;
      if (!row->read(setting.value, taken, problem) && problem.empty()) std::abort();
    }
  }
  if (taken.startLevel < 1 || taken.startLevel > 3 || !Within(taken.countingNumbers, 1, 15) ||
      !Within(taken.placingNumbers, 1, 16) || !Within(taken.lorryNumbers, 1, 49) ||
      !Within(taken.matchingNumbers, 0, 19) || (taken.idleReturn != 0 && taken.idleReturn < 10) ||
      !(taken.scanAccept >= 0 && taken.scanAccept <= kScanAcceptMax) ||
      !(taken.scanDelay >= 0 && taken.scanDelay <= kScanDelayMax))
    std::abort();
  for (int level = 1; level <= 3; ++level)
    if (taken.balldropBalls[level] < 1 || taken.balldropBalls[level] > 10) std::abort();

  // The good lines, as the program hands them to the reader, through both.
  // The program takes a byte-order mark off itself.
  IniLines forLibrary, forStandIn;
  std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.size() > 190 || line.find('\0') != std::string::npos) line.clear();
    forLibrary.lines.push_back(line);
    start = end + 1;
  }
  forStandIn.lines = forLibrary.lines;
  static char inlineComments[] = ";#";
  ini_allow_multiline = false;
  ini_inline_comment_prefixes = inlineComments;
  web_ini::inlineCommentPrefixes = inlineComments;
  std::vector<std::string> fromLibrary, fromStandIn;
  const int libraryError = ini_parse_stream(NextIniLine, &forLibrary, NoteIniEntry, &fromLibrary);
  const int standInError = web_ini::ParseStream(NextIniLine, &forStandIn, NoteIniEntry, &fromStandIn);
  if (fromLibrary != fromStandIn || libraryError != standInError) std::abort();
  return 0;
}

// The stand-in is the browser's; it is compiled in here beside the library.
#include "platform/web/web_ini.cpp"
