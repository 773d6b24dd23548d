// The graphics screen: drawing primitives over the 640x480 16-colour picture,
// text in 8x16 cells, keys, the clock and chance. Every primitive
// clips in the one pixel writer; reals go to the nearest pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The keys PollKey gives.
#include "platform/keys.h"

// --- Screen and palette -----------------------------------------------------
void OpenScreen();
void CloseScreen();
void ClearScreen();
void SetPaletteEntry(int colour, int red, int green, int blue);

// --- Pen: one drawing colour and one current point, moved by every primitive
void GetPen(int& x, int& y, int& colour);
void SetPen(int x, int y, int colour);

// --- Primitives ---------------------------------------------------------------
void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // -1 off the screen
void DrawLine(int x1, int y1, int x2, int y2, int colour);
// From the pen position.
void DrawLineTo(int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);
void FillBox(int x1, int y1, int x2, int y2, int colour);
void DrawCircle(int x, int y, double radius, int colour);
// The arc from start to end angle, counter-clockwise in radians, 0 right and 1.57 up.
void DrawCircle(int x, int y, double radius, int colour, double start, double end);
void FloodFill(int x, int y, int fill, int border);

// --- Images in the picture-file layout ---------------------------------------
// Width (2 bytes), height (2 bytes), then per row four plane slices of
// ceil(width / 8) bytes, plane 0 first, bit 7 the leftmost pixel.
int ImageRecordSize(int width, int height);
void SaveRect(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer);
// Exclusive-or of the record's colour numbers onto the screen; the whole image
// must lie on the screen.
void PutImage(int x, int y, std::span<const std::uint8_t> buffer);

// --- Text --------------------------------------------------------------------
void SetTextColour(int colour);
// Whole 8x16 cells from row 1..30, column 1..80: the glyph in the text
// colour, the rest of the cell colour 0.
void PrintAt(int row, int column, const std::string& text);
// A number prints as a space (or "-"), its digits and a space.
void PrintAt(int row, int column, int number);

// --- Keys, time, chance -------------------------------------------------------
// One key at once, or empty text.
std::string PollKey();
double Clock();
// Waits until the clock has advanced by seconds; also ends when it passes midnight.
void WaitSeconds(double seconds);
// The same, counted from a clock value noted earlier.
void WaitSecondsFrom(double start, double seconds);
double Random();
void SeedRandom(double seed);

// --- The F1 help hook --------------------------------------------------------
// While armed, an F1 press, or a left press on the help hint, runs the hook
// at the next key poll, pointer read or clock read, and is consumed; it
// never runs inside itself.
void RegisterHelpKeyHook(void (*hook)());
void ArmHelpKeyHook(bool armed);
bool HelpKeyHookArmed();
// Runs the hook now if it is armed and an F1 press or a press on the hint
// waits; every key poll, pointer read and clock read calls this.
void CheckHelpKey();
// The status bar's help hint is drawn in this box (both corners included),
// so that a tap on it asks for help as F1 does; ClearScreen forgets it.
void SetHelpHintBox(int x1, int y1, int x2, int y2);
// The box given last (x2 < x1 for none), for a screen drawn over the hint
// to give back.
void GetHelpHintBox(int& x1, int& y1, int& x2, int& y2);
// Asks for help as F1 does (a switch on the help target), when the hook is armed.
void RequestHelp();

// --- The adult's settings view ------------------------------------------------
// Ctrl+Alt+S runs the hook at the next key poll, pointer read or clock read,
// wherever the child is, and is consumed; it never runs inside itself.
void RegisterSettingsViewHook(void (*hook)());
// Every key poll, pointer read and clock read calls this.
void CheckSettingsViewKey();

// --- Opening choices and leaving on request ------------------------------------
// How the next OpenScreen shows the picture.
constexpr int kScreenAsUsual = 0;  // full screen, or a window when MOLO_WINDOWED=1
constexpr int kScreenWindow = 1;
constexpr int kScreenFull = 2;
void ChooseScreenMode(int mode);
// While armed, a leave request ends whatever runs: the next key poll, pointer
// read or clock read throws LeaveRequested (also from inside the help hook).
// Unarmed, a request waits until leaving is armed again.
struct LeaveRequested {};
void ArmLeaveRequest(bool armed);
void CheckLeaveRequest();

// --- Going back when untouched ---------------------------------------------
// While armed with seconds above 0, a key poll or pointer read that finds
// nothing touched (no key, no button, no pointer move) for that long since
// the arming or the last touch throws IdleReturn, once. 0 disarms.
struct IdleReturn {};
void ArmIdleReturn(int seconds);
// A key poll's or pointer read's part of it: touched when it found a key, a
// button held or the pointer moved.
void CheckIdleReturn(bool touched);

// --- Fatal stops -------------------------------------------------------------
// Ends the program: "File not found", "Bad file mode", "Illegal function call",
// with the file's name where there is one.
[[noreturn]] void Fatal(const std::string& message, const std::string& file = "");
