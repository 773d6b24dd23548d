// The adult's view of the settings (Ctrl+Alt+S, from any screen): what
// molo --show-config prints and every problem of the settings files, in the
// frame of every screen, a page at a time; any key or click turns the page,
// and after the last one the screen comes back as it was. For the adult it
// is English, as the lines on the console are.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"
#include "settings/layers.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"
#include "toolkit/widgets.h"

namespace {

// The text's frame inside the banner's panel, and the cells it holds: rows
// kFirstRow on, the last for the hint, columns kFirstColumn on.
constexpr int kFrameLeft = 18, kFrameTop = 26, kFrameWidth = 603, kFrameHeight = 395;
constexpr int kFirstRow = 3, kHintRow = 26;
constexpr int kFirstColumn = 4, kColumns = 74;
constexpr int kLinesPerPage = kHintRow - kFirstRow;

// The colours: headings blue, settings black, problems red.
constexpr int kHeading = 1, kSetting = 13, kProblem = 4;

struct Line {
  std::string text;
  int colour;
};

// text as lines of at most kColumns cells, broken at blanks where it can;
// the lines after the first are indented by four more than it.
void AddWrapped(const std::string& text, int colour, std::vector<Line>& lines) {
  const std::size_t indent = text.find_first_not_of(' ') == std::string::npos ? 0 : text.find_first_not_of(' ');
  std::string rest = text;
  std::string lead;
  while (CharacterCount(lead + rest) > kColumns) {
    // The byte of the last character that still fits, then the blank before it.
    std::size_t at = 0;
    for (int cells = CharacterCount(lead); cells < kColumns && at < rest.size(); ++cells) NextCharacter(rest, at);
    std::size_t cut = rest.rfind(' ', at);
    if (cut == std::string::npos || cut <= indent) cut = at;
    lines.push_back({lead + rest.substr(0, cut), colour});
    rest = rest.substr(rest.find_first_not_of(' ', cut) == std::string::npos ? rest.size()
                                                                              : rest.find_first_not_of(' ', cut));
    lead = std::string(indent + 4, ' ');
  }
  lines.push_back({lead + rest, colour});
}

// Everything the view shows, line by line.
std::vector<Line> ViewLines() {
  std::vector<Line> lines;
  lines.push_back({"The settings in effect and where each came from (molo --show-config):", kHeading});
  for (const std::string& line : Lines(ShowConfigText(settingsReport))) AddWrapped("  " + line, kSetting, lines);
  lines.push_back({"", kSetting});
  if (settingsReport.problems.empty()) {
    lines.push_back({"The settings files have no problems.", kHeading});
  } else {
    lines.push_back({"The problems of the settings files, each with its line:", kHeading});
    for (const std::string& problem : settingsReport.problems) AddWrapped("  " + problem, kProblem, lines);
  }
  return lines;
}

void DrawPage(const std::vector<Line>& lines, int page, int pages) {
  DrawTitleBanner();
  // No help here, so no hint for it either.
  PrintAt(29, 2, std::string(19, ' '));
  DrawSunkenFrame(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
  const std::size_t first = static_cast<std::size_t>(page * kLinesPerPage);
  for (std::size_t i = first; i < lines.size() && i < first + kLinesPerPage; ++i) {
    SetTextColour(lines[i].colour);
    PrintAt(kFirstRow + static_cast<int>(i - first), kFirstColumn, lines[i].text);
  }
  SetTextColour(kHeading);
  const std::string hint = page + 1 < pages ? "Page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                                                  ". Any key or click: the next page."
                                            : "Any key or click: back to the game.";
  PrintAt(kHintRow, kFirstColumn, hint);
}

}  // namespace

void ShowSettingsView() {
  // Nothing under the view reacts while it is shown: no targets, no help
  // page, no going back when untouched; all as they were afterwards.
  ShownTargets noTargets(TargetScreen{});
  const bool helpArmed = HelpKeyHookArmed();
  ArmHelpKeyHook(false);
  ArmIdleReturn(0);
  const bool pointerShown = platform::MouseIsShown();
  if (pointerShown) SetPointerVisible(0);
  std::vector<std::uint8_t> saved(static_cast<std::size_t>(ImageRecordSize(640, 480)));
  SaveRect(0, 0, 639, 479, saved);
  int hintX1, hintY1, hintX2, hintY2;
  GetHelpHintBox(hintX1, hintY1, hintX2, hintY2);

  const std::vector<Line> lines = ViewLines();
  const int pages = std::max(1, static_cast<int>((lines.size() + kLinesPerPage - 1) / kLinesPerPage));
  for (int page = 0; page < pages; ++page) {
    DrawPage(lines, page, pages);
    SetPointerVisible(1);
    bool released = false;
    AnyKey turned;
    while ((turned = PollAnyKey(released)) == AnyKey::kNotYet) {
    }
    SetPointerVisible(0);
    // The press that turns the last page is let go here, not in the game.
    if (turned == AnyKey::kPress) WaitForRelease();
  }

  // Over colour 0 the saved picture goes back exactly as it was.
  FillBox(0, 0, 639, 479, 0);
  PutImage(0, 0, saved);
  SetHelpHintBox(hintX1, hintY1, hintX2, hintY2);
  if (pointerShown) SetPointerVisible(1);
  ArmHelpKeyHook(helpArmed);
  if (helpArmed) ArmIdleReturn(settings.idleReturn);
}
