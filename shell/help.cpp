// The help viewer: "help.txt" read once into five-line pages, one page shown
// in a panel over the activity until a key or a tap, then the screen put back. In
// another language a page shows its translation from the catalogue.
#include <array>
#include <fstream>
#include <limits>
#include <string>

#include "shell/language.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/datafiles.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"

namespace {

// The panel and the rectangle saved under it.
constexpr int kPanelLeft = 110;
constexpr int kPanelTop = 185;
constexpr int kPanelRight = 530;
constexpr int kPanelBottom = 275;
constexpr int kLinesPerPage = 5;
// The widest line that stays inside the panel's grey (columns 16 to 66).
constexpr int kLineWidthMax = 51;
// The bytes of the widest line: a UTF-8 character takes up to four.
constexpr std::size_t kLineBytesMax = 4 * kLineWidthMax;
// The label's last column, where "<ENTER>" ends.
constexpr int kLabelEndColumn = 65;

// A line never wider than the panel, however it got there; a character is a cell.
std::string PanelLine(std::string line) {
  KeepCharacters(line, kLineWidthMax);
  return line;
}

// Help line n (1..50), or empty text for a line that was not read.
std::string HelpLine(int n) {
  if (n < 1 || n > state.helpLineCount) return "";
  return PanelLine(state.helpLines[n - 1]);
}

// The five lines of a page as shown: the help text's own, or in another
// language the catalogue's translation of them, which is found by the
// English page, its lines joined by line feeds.
std::array<std::string, kLinesPerPage> PageLines(int page) {
  std::array<std::string, kLinesPerPage> lines;
  std::string english;
  for (int k = 0; k < kLinesPerPage; ++k) {
    lines[k] = HelpLine(kLinesPerPage * (page - 1) + 1 + k);
    english += (k ? "\n" : "") + lines[k];
  }
  std::string translated;
  if (!Translate("help page", english, translated)) return lines;
  for (int k = 0; k < kLinesPerPage; ++k) {
    std::size_t end = translated.find('\n');
    lines[k] = PanelLine(translated.substr(0, end));
    translated = end == std::string::npos ? "" : translated.substr(end + 1);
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
bool ReadHelpLine(std::istream& file, std::string& line) {
  line.clear();
  int c = file.get();
  if (c == std::char_traits<char>::eof()) return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = file.get()) {
    if (line.size() > kLineBytesMax) {
      file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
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
  // The panel has no targets: every key and switch closes it, and the
  // activity's focus is back with the activity's picture.
  ShownTargets noTargets(TargetScreen{});
  // Only whole pages are shown; a text shorter than one page still shows
  // what it has on page 1.
  int wholePages = state.helpLineCount / kLinesPerPage;
  int lastPage = wholePages < 1 ? 1 : wholePages;
  if (lastPage < page) page = lastPage;

  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 13);
  DrawBox(kPanelLeft + 1, kPanelTop + 1, kPanelRight - 1, kPanelBottom - 1, 14);
  FillBox(kPanelLeft + 2, kPanelTop + 2, kPanelRight - 2, kPanelBottom - 2, 0);
  SetTextColour(13);
  const std::array<std::string, kLinesPerPage> lines = PageLines(page);
  for (int k = 0; k < kLinesPerPage; ++k) PrintAt(13 + k, 16, lines[k]);
  SetTextColour(4);
  // The label ends where "<ENTER>" does, at column 65, inside the grey;
  // English's starts at column 59.
  // TRANSLATORS: the label on the help panel; any key closes it. At most 12
  // characters.
  const std::string label = Tr("<ENTER>");
  PrintAt(17, kLabelEndColumn + 1 - CharacterCount(label), label);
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
  FillBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, 0);
  PutImage(kPanelLeft, kPanelTop, state.helpSaveBuffer);
}
