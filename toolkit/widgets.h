// The shared widgets: bevelled frames, icons, the go-on button, seven-segment
// digits, the answer signals and the start-up emblem.
#pragma once

#include <string>

// --- Frames and icons -------------------------------------------------------
void DrawRaisedFrame(int x, int y, int width, int height);
void DrawSunkenFrame(int x, int y, int width, int height);
void DrawEnterArrow(int x, int y);
void DrawBackArrow(int x, int y);
void DrawExitIcon(int x, int y);
// The same in another colour: grey on a button that does nothing.
void DrawExitIconIn(int x, int y, int colour);
// A loudspeaker with its sound waves from (x, y), the top-left corner of its
// magnet; when off, without the waves and crossed out in red.
void DrawSpeakerIcon(int x, int y, bool on);
// Draws the go-on button centred on (x, y) and returns when it is clicked
// (either button) or any key is pressed; the pointer is hidden on return.
void WaitForGoButton(int x, int y);

// --- Seven-segment digits -----------------------------------------------------
// A digit 0..9 in the cell at (x, y) of stroke t and segment s, over a
// background box; any other value leaves only the box.
void DrawDigit(int x, int y, int t, int s, int colour, int digit, int background);

// --- Answer signals ------------------------------------------------------------
// Green flashes and a bright tone (about 2.2 s) / red flashes and a buzz
// (about 1.5 s); colour 0 ends at the normal background level. Each stops
// whatever is being said as its first tone starts; a right answer's own
// words (saying, may be empty) are said in its long last flash, once its
// third tone is over, so that each tone is heard alone.
// How they flash (the whole background, a band round the edge or nothing)
// and whether a tick or a cross shows in the middle is the command line's
// --flash and --symbols (the band and no flash always show them); the
// tones and the waits are the same in every way.
// The grey of colour 0, the background of every screen, that the answer
// signals restore.
struct PaletteLevel {
  int red, green, blue;
};
constexpr PaletteLevel kNormalBackground = {42, 42, 42};
constexpr int kFlashFull = 0;
constexpr int kFlashBorder = 1;
constexpr int kFlashOff = 2;
// How the signals from now on show a right or a wrong answer: the flash
// (kFlashFull, kFlashBorder or kFlashOff, which shows the symbol) and
// whether they show a tick or a cross.
void SetSignalStyle(int flash, bool symbols);
void SignalCorrect();
void SignalCorrect(const std::string& saying);
void SignalWrong();

// --- Start-up emblem -----------------------------------------------------------
void DrawEmblem(int x, int y, int size);
