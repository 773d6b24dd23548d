// The help viewer: "help.txt" read once into five-line pages, one page shown
// in a panel over the activity until a key, then the screen put back.
#include <fstream>
#include <limits>
#include <string>

#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/datafiles.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"

namespace {

// The panel and the rectangle saved under it.
constexpr int kPanelLeft = 110;
constexpr int kPanelTop = 185;
constexpr int kPanelRight = 530;
constexpr int kPanelBottom = 275;
constexpr int kLinesPerPage = 5;
// The widest line that stays inside the panel's grey (columns 16 to 66).
constexpr std::size_t kLineWidthMax = 51;

// Help line n (1..50), or empty text for a line that was not read; never
// wider than the panel, however the line got there.
std::string HelpLine(int n) {
  if (n < 1 || n > state.helpLineCount) return "";
  return state.helpLines[n - 1].substr(0, kLineWidthMax);
}

// Reads one line up to its LF and drops a CR before the LF. Only what the
// panel can show is kept, kLineWidthMax characters; the rest of a longer line
// is read past without being stored, so a file of one endless line (or of
// binary bytes without an LF) costs no more memory than a short one.
// Characters without a glyph print as blank cells, inside the panel all the
// same. False at the end of the file.
bool ReadHelpLine(std::istream& file, std::string& line) {
  line.clear();
  int c = file.get();
  if (c == std::char_traits<char>::eof()) return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = file.get()) {
    // One character past the width is kept, in case it is the CR of the line end.
    if (line.size() > kLineWidthMax) {
      file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kLineWidthMax) line.resize(kLineWidthMax);
  return true;
}

}  // namespace

void LoadHelpText() {
  std::ifstream file;
  std::string folder;
  OpenDataFile("help.txt", file, folder);
  state.helpLines.fill("");
  int n = 0;
  std::string line;
  // Lines end with CR LF; a lone LF ends one as well. Past the 50th the rest
  // of the file is not looked at.
  while (n < kHelpLinesMax && ReadHelpLine(file, line)) state.helpLines[n++] = line;
  state.helpLineCount = n;
}

void ShowHelpPage(int& page) {
  SaveRect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, state.helpSaveBuffer);
  // Only whole pages are shown; a text shorter than one page still shows
  // what it has on page 1.
  int wholePages = state.helpLineCount / kLinesPerPage;
  int lastPage = wholePages < 1 ? 1 : wholePages;
  if (lastPage < page) page = lastPage;

  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 13);
  DrawBox(kPanelLeft + 1, kPanelTop + 1, kPanelRight - 1, kPanelBottom - 1, 14);
  FillBox(kPanelLeft + 2, kPanelTop + 2, kPanelRight - 2, kPanelBottom - 2, 0);
  SetTextColour(13);
  for (int k = 0; k < kLinesPerPage; ++k)
    PrintAt(13 + k, 16, HelpLine(kLinesPerPage * (page - 1) + 1 + k));
  SetTextColour(4);
  PrintAt(17, 59, "<ENTER>");

  // Any key closes the page and goes no further. Clicks made while the page
  // is up are read and dropped here, so that the activity does not get them
  // once the page is gone.
  while (PollKey().empty()) {
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
  }

  // Over colour 0 the saved picture goes back exactly as it was.
  FillBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 0);
  PutImage(kPanelLeft, kPanelTop, state.helpSaveBuffer);
}
