// The title banner every screen starts from: light cyan ground, a raised grey
// panel with a sunken groove, and the status bar with its texts.
#include <algorithm>
#include <string>
#include <string_view>

#include "language/languages.h"
#include "language/texts.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/utf8.h"

namespace {

// The maker's notice in the status bar: 18 characters in English.
// TRANSLATORS: the maker's notice in the status bar, at most 42 characters.
constexpr const char* kMakersNotice = Marked("Free learning game");
static_assert(std::string_view(kMakersNotice).size() == 18);

// The help key's hint at the status bar's left end; a tap on its cells
// asks for help as F1 does, however long the translation is.
void PrintHelpHint(const char* text) {
  constexpr int kRow = 29;
  const int column = HelpHintColumn(text);
  PrintAt(kRow, column, text);
  const int left = 8 * (column - 1), top = 16 * (kRow - 1);
  SetHelpHintBox(left, top, left + 8 * TextCells(text) - 1, top + 15);
}

// The status bar, the same in both variants.
void DrawStatusBar() {
  FillBox(0, 0, 639, 479, 11);
  DrawBox(5, 445, 634, 465, 15);
  DrawLine(6, 465, 634, 465, 8);
  DrawLine(634, 445, 634, 465, 8);
  FillBox(6, 446, 633, 464, 0);
}

// The raised panel and its groove; bottom is the panel's lowest line (440 for
// the full banner, 325 for the short one) and the rest follows from it.
void DrawPanel(int bottom) {
  const int b = bottom;
  enum Kind { kBox, kFill, kLine };
  struct Step {
    Kind kind;
    int x1, y1, x2, y2, colour;
  };
  const Step kSteps[] = {
      // Kind  From          To               Colour
      {kBox, 5, 5, 634, b, 15},                 // panel outer edge
      {kBox, 6, 6, 633, b - 1, 15},             // panel edge
      {kFill, 7, 7, 632, b - 2, 0},             // panel inside
      {kLine, 6, b, 634, b, 8},                 // bottom shadow
      {kLine, 7, b - 1, 634, b - 1, 8},         // bottom shadow
      {kLine, 633, 6, 633, b - 1, 8},           // right shadow
      {kLine, 634, 5, 634, b - 1, 8},           // right shadow
      {kBox, 10, 10, 629, b - 4, 8},            // groove, dark side
      {kBox, 11, 11, 628, b - 5, 8},            // groove, dark side
      {kLine, 12, b - 5, 629, b - 5, 15},       // groove, light bottom
      {kLine, 11, b - 4, 629, b - 4, 15},       // groove, light bottom
      {kLine, 629, 11, 629, b - 4, 15},         // groove, light right
      {kLine, 628, 12, 628, b - 4, 15},         // groove, light right
  };
  for (const Step& step : kSteps) {
    if (step.kind == kBox) DrawBox(step.x1, step.y1, step.x2, step.y2, step.colour);
    if (step.kind == kFill) FillBox(step.x1, step.y1, step.x2, step.y2, step.colour);
    if (step.kind == kLine) DrawLine(step.x1, step.y1, step.x2, step.y2, step.colour);
  }
}

}  // namespace

int HelpHintColumn(const std::string& hint) {
  // Column 2, or in a language written right to left ending at column 79.
  return LanguageIsRightToLeft(CurrentLanguage()) ? 80 - TextCells(hint) : 2;
}

void ClearHelpHint(const std::string& hint) {
  const std::string blank(std::max(8, TextCells(hint)), ' ');
  PrintAt(29, LanguageIsRightToLeft(CurrentLanguage()) ? 80 - static_cast<int>(blank.size()) : 2, blank);
}

void DrawTitleBanner() {
  ClearScreen();
  DrawStatusBar();
  SetTextColour(11);
  PrintAt(29, 22, "MOLO v1.0");
  SetTextColour(1);
  PrintAt(29, 38, Tr(kMakersNotice));
  // TRANSLATORS: the help key's hint in the status bar of the menu and of
  // the lorry, the ball drop and matching; at most 18 characters.
  PrintHelpHint(Tr("F1=Help"));
  DrawPanel(440);
}

// The short banner leaves the strip below y 325 to the activity's controls.
void DrawTitleBannerShort() {
  ClearScreen();
  DrawStatusBar();
  SetTextColour(1);
  PrintAt(29, 30, Tr(kMakersNotice));
  // TRANSLATORS: the help key's hint in the status bar of the counting and
  // placing games, in lower case in English; at most 18 characters.
  PrintHelpHint(Tr("F1=help"));
  DrawPanel(325);
}
