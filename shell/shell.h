// The program shell: start-up, the F1 help hook, the picture menu, the
// language chooser, the help viewer, the title banner, the closing animation
// and the exit. The menu loop that leads to the activities stands above it
// (game/menu_loop.h).
#pragma once

#include <string>
#include <vector>

// --- Spine ------------------------------------------------------------------
void StartUp();
// The exit path: closing animation, text display.
void ShutDown();
// Runs when F1 is pressed while an activity runs.
void HelpKeyHook();
// --- Picture menu -----------------------------------------------------------
// entries holds 6 on the way in and the choice on the way out: 0 leave, 1..6
// an activity, 27 for Esc, or another typed value that names nothing.
void ShowPictureMenu(int& entries);
// The value of the menu's typed text, taken to the nearest integer (halves to
// even). False when the value does not fit a 16-bit signed integer.
bool TypedNumberValue(const std::string& text, int& value);

// --- Language chooser -----------------------------------------------------------
// Shows every language by its own name until one is chosen (true, with it in
// language) or the chooser is left (false: Esc, a right click, the exit button).
bool ChooseLanguage(int& language);

// --- Help viewer ------------------------------------------------------------
// A page of at most kHelpPanelLinesMax lines of at most kHelpPanelWidthMax
// characters; the panel grows for a translated page longer than English's.
constexpr int kHelpPanelWidthMax = 70;
constexpr int kHelpPanelLinesMax = 6;
// Where a page's panel sits: its rectangle, the row and column of its first
// line, its text width in cells (51 to 70) and its number of lines (5 or 6).
struct HelpPanel {
  int left, top, right, bottom, firstRow, firstColumn, width, lineCount;
};
// The panel for lines with the close label (labelWidth cells) on its last
// row: 51 x 5 cells at (110, 185)-(530, 275) for a page that fits, else
// wider (centred) and taller, so that the longest line fits and the last
// line and the label stand a blank apart.
void HelpPanelFor(const std::vector<std::string>& lines, int labelWidth, HelpPanel& panel);
void LoadHelpText();
// page is lowered in the caller's variable when the text has fewer whole pages.
void ShowHelpPage(int& page);

// --- The adult's settings view ---------------------------------------------------
// What --show-config prints and every problem of the settings files, over
// the screen shown until a key or click turns the last page; Ctrl+Alt+S
// from anywhere (RegisterSettingsViewHook).
void ShowSettingsView();

// --- Title banner -------------------------------------------------------------
void DrawTitleBanner();
void DrawTitleBannerShort();
// The status bar's column of the help hint: 2, or where a language written
// right to left has it end at the bar's right end.
int HelpHintColumn(const std::string& hint);
// Blanks the cells of the help hint (at least 8), on a screen that has no help.
void ClearHelpHint(const std::string& hint);

// --- Closing animation --------------------------------------------------------
void PlayClosingAnimation();
