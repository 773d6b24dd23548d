// The help viewer: "help.txt" read once into five-line pages, one page shown
// in a panel over the activity until a key, then the screen put back.
#include <fstream>
#include <string>

#include "shell/shell.h"
#include "shell/state.h"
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

// Help line n (1..50), or empty text for a line that was not read.
std::string HelpLine(int n) {
  if (n < 1 || n > state.helpLineCount) return "";
  return state.helpLines[n - 1].substr(0, kLineWidthMax);
}

}  // namespace

void LoadHelpText() {
  std::ifstream file("help.txt", std::ios::binary);
  if (!file) Fatal("File not found", "help.txt");
  state.helpLines.fill("");
  int n = 0;
  std::string line;
  // Lines end with CR LF; a lone LF ends one as well. Past the 50th the rest
  // of the file is not looked at.
  while (n < kHelpLinesMax && std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    state.helpLines[n++] = line;
  }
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
