// The help viewer: "help.txt" read once into five-line pages, one page shown
// in a panel over the activity until a key or a tap, then the screen put back. In
// another language a page shows its translation from the catalogue.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "language/languages.h"
#include "language/texts.h"
#include "platform/text.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/datafiles.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"

namespace {

// The panel's size for a page that fits it, 51 cells by 5 lines: its
// rectangle (also the one saved under it) and where its text starts.
constexpr int kPanelLeft = 110;
constexpr int kPanelTop = 185;
constexpr int kPanelRight = 530;
constexpr int kPanelBottom = 275;
constexpr int kFirstRow = 13;
constexpr int kFirstColumn = 16;
constexpr int kLinesPerPage = 5;
// The widest line of help.txt that stays inside that panel's grey (columns
// 16 to 66); a translated page may make the panel wider and a line longer.
constexpr int kLineWidthMax = 51;
// The bytes of the widest line: a UTF-8 character takes up to four.
constexpr std::size_t kLineBytesMax = 4 * kLineWidthMax;

// A line never wider than the widest panel, however it got there; a
// character is a cell, a shaped line the cells it was shaped into.
std::string PanelLine(std::string line) {
  KeepCells(line, kHelpPanelWidthMax);
  return line;
}

// Help line n (1..50), or empty text for a line that was not read.
std::string HelpLine(int n) {
  if (n < 1 || n > state.helpLineCount) return "";
  return PanelLine(state.helpLines[n - 1]);
}

// The lines of a page as shown: the help text's five, or in another
// language the catalogue's translation of them (up to six), which is found
// by the English page, its lines joined by line feeds.
std::vector<std::string> PageLines(int page, bool& translatedPage) {
  std::vector<std::string> lines;
  translatedPage = false;
  std::string english;
  for (int k = 0; k < kLinesPerPage; ++k) {
    lines.push_back(HelpLine(kLinesPerPage * (page - 1) + 1 + k));
    english += (k ? "\n" : "") + lines[k];
  }
  std::string translated;
  if (!Translate("help page", english, translated)) return lines;
  translatedPage = true;
  lines.clear();
  for (const std::string& line : Split(translated, '\n')) {
    if (lines.size() >= kHelpPanelLinesMax) break;
    lines.push_back(PanelLine(line));
  }
  return lines;
}

// Reads one line up to its LF and drops a CR before the LF. Only what the
// panel can show is kept, kLineWidthMax characters: reading stops past the
// bytes they take at most and the CR of the line end, and the rest of a
// longer line is read past without being stored, so a file of one endless
// line (or of binary bytes without an LF) costs no more memory than a short
// one. Characters without a glyph print as blank cells, inside the panel all
// the same. False at the end of the file.
bool ReadHelpLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (line.size() > kLineBytesMax) {
      while (c != EOF && c != '\n') c = std::getc(file);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  KeepCharacters(line, kLineWidthMax);
  return true;
}

}  // namespace

void LoadHelpText() {
  std::string folder;
  const DataFile file = OpenDataFile("help.txt", folder);
  state.helpLines.fill("");
  int n = 0;
  std::string line;
  // Lines end with CR LF; a lone LF ends one as well. Past the 50th the rest
  // of the file is not looked at.
  while (n < kHelpLinesMax && ReadHelpLine(file.get(), line)) state.helpLines[n++] = line;
  state.helpLineCount = n;
}

void HelpPanelFor(const std::vector<std::string>& lines, int labelWidth, HelpPanel& panel) {
  int widest = 0, last = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextCells(line));
  if (!lines.empty()) last = TextCells(lines.back());
  // The label sits on the last line, after it and a blank, and one cell
  // short of the panel's right edge.
  const int width = std::min(kHelpPanelWidthMax, std::max({kLineWidthMax, widest, last + labelWidth + 2}));
  const int count = static_cast<int>(lines.size());
  panel.lineCount = std::min(kHelpPanelLinesMax, std::max(kLinesPerPage, count));
  // Wider by whole cells, the odd one on the left, so that the text keeps to
  // the character grid; taller by a line at the bottom.
  const int extra = width - kLineWidthMax;
  const int leftCells = (extra + 1) / 2, rightCells = extra / 2;
  panel.left = kPanelLeft - 8 * leftCells;
  panel.right = kPanelRight + 8 * rightCells;
  panel.top = kPanelTop;
  panel.bottom = kPanelBottom + 16 * (panel.lineCount - kLinesPerPage);
  panel.firstRow = kFirstRow;
  panel.firstColumn = kFirstColumn - leftCells;
  panel.width = width;
}

void ShowHelpPage(int& page) {
  // The panel has no targets: every key and switch closes it, and the
  // activity's focus is back with the activity's picture.
  ShownTargets noTargets(TargetScreen{});
  // Only whole pages are shown; a text shorter than one page still shows
  // what it has on page 1.
  int wholePages = state.helpLineCount / kLinesPerPage;
  int lastPage = wholePages < 1 ? 1 : wholePages;
  if (lastPage < page) page = lastPage;
  bool translatedPage;
  const std::vector<std::string> lines = PageLines(page, translatedPage);
  // TRANSLATORS: the label on the help panel; any key closes it. At most 12
  // characters.
  const std::string label = Tr("<ENTER>");
  // help.txt's own page always has the panel of 51 x 5 cells, its label
  // over the end of a long fifth line; a translation gets the room it needs.
  HelpPanel panel;
  HelpPanelFor(translatedPage ? lines : std::vector<std::string>(), TextCells(label), panel);
  SaveRect(panel.left, panel.top, panel.right, panel.bottom, state.helpSaveBuffer);

  DrawBox(panel.left, panel.top, panel.right, panel.bottom, 13);
  DrawBox(panel.left + 1, panel.top + 1, panel.right - 1, panel.bottom - 1, 14);
  FillBox(panel.left + 2, panel.top + 2, panel.right - 2, panel.bottom - 2, 0);
  // A language written right to left has its lines end at the panel's
  // right edge and the label start one cell from its left, where a line of
  // it ends.
  const bool rightToLeft = LanguageIsRightToLeft(CurrentLanguage()) && translatedPage;
  const int lastColumn = panel.firstColumn + panel.width - 1;
  SetTextColour(13);
  for (std::size_t k = 0; k < lines.size(); ++k)
    PrintAt(panel.firstRow + static_cast<int>(k),
            rightToLeft ? lastColumn + 1 - TextCells(lines[k]) : panel.firstColumn, lines[k]);
  SetTextColour(4);
  // The label ends one cell short of the grey's right end, on the panel's
  // last row: English's from column 59 to 65 in today's panel.
  const int labelEnd = panel.firstColumn + panel.width - 2;
  PrintAt(panel.firstRow + panel.lineCount - 1, rightToLeft ? panel.firstColumn + 1 : labelEnd + 1 - TextCells(label),
          label);
  // The page is read aloud as one text, in the language it is shown in,
  // for children who cannot read yet.
  std::string spoken;
  for (const std::string& line : lines) spoken += line + " ";
  Say(spoken);

  // Any key, or a tap or click anywhere, closes the page and goes no
  // further: a press that closes it is let go here, so that the activity
  // does not get it once the page is gone.
  bool released = false;
  AnyKey closed;
  while ((closed = PollAnyKey(released)) == AnyKey::kNotYet) {
  }
  if (closed == AnyKey::kPress) WaitForRelease();

  StopSpeaking();
  // Over colour 0 the saved picture goes back exactly as it was.
  FillBox(panel.left, panel.top, panel.right, panel.bottom, 0);
  PutImage(panel.left, panel.top, state.helpSaveBuffer);
}
