// The program shell: start-up, the menu loop and its dispatch, the F1 help
// hook, the picture menu, the help viewer, the title banner, the closing
// animation and the exit.
#pragma once

#include <string>
#include <vector>

// --- Spine ------------------------------------------------------------------
void StartUp();
// Returns only to leave the program.
void RunMenuLoop();
// The exit path: closing animation, text display.
void ShutDown();
// True where the program has nowhere to end to (a page in the browser):
// main then runs it again from StartUp.
bool StartsAgainAfterShutDown();
// Runs when F1 is pressed while an activity runs.
void HelpKeyHook();
// The folders the files are looked for in: dataFolder (the data setting)
// when given, the one the program was started in, the installed one.
void ChooseFolders(const std::string& dataFolder, std::vector<std::string>& folders, std::string& passedOver);

// --- Picture menu -----------------------------------------------------------
// entries holds 6 on the way in and the choice on the way out: 0 leave, 1..6
// an activity, 27 for Esc, or another typed value that names nothing.
void ShowPictureMenu(int& entries);
// The value of the menu's typed text, taken to the nearest integer (halves to
// even). False when the value does not fit a 16-bit signed integer.
bool TypedNumberValue(const std::string& text, int& value);

// --- Help viewer ------------------------------------------------------------
void LoadHelpText();
// page is lowered in the caller's variable when the text has fewer whole pages.
void ShowHelpPage(int& page);

// --- Title banner -------------------------------------------------------------
void DrawTitleBanner();
void DrawTitleBannerShort();

// --- Closing animation --------------------------------------------------------
void PlayClosingAnimation();
