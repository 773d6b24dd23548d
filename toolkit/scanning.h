// Switch scanning over the targets of the screen shown (scanning.cpp), and
// what it shares with the focus and the keys (targets.cpp): the focus, the
// settings and the press a choice makes for the screen. Only those two
// files include this; the program goes through targets.h.
#pragma once

#include <string>

#include "toolkit/targets.h"

namespace targets {

// The focus on one screen. In scanning, level is 0 over the screen's items
// (single targets and grid rows) or the grid row being gone along, and
// position counts within that level's items.
struct Focus {
  TargetScreen screen;
  bool active = false;
  int target = 0;
  int level = 0;
  int position = 0;
  double stepStart = 0;
  double dwell = 0;
  int stepsWithoutPress = 0;
  bool resting = false;
  // When the screen came (or came back): its first moment drops presses,
  // and its first item is named once that is over.
  double shownAt = 0;
  bool named = true;
};

extern Focus focus;
extern ScanSettings scan;
// A navigation key has been used: the frame shows from then on, on every
// screen, until a mouse press.
extern bool keyboardPlayer;
extern const char* (*nameOf)(int spoken);
// The press a choice makes, for the screen's next pointer read.
extern bool pressWaiting;

double Now();
// The screen's own targets, and with the help target scanning adds.
int TableCount();
int TargetCount();
// Row i of the table, or for TableCount() the help target.
const Target& TargetOf(int i);
bool FrameWanted();
// A choice: the press a left click on the target's middle would make (for
// the help target, help asked for); a right press, as for Esc.
void Choose(int target);
void PressRight();

// --- scanning.cpp -----------------------------------------------------------------
// The switch of a key (1 or 2), 0 for none.
int SwitchOfKey(const std::string& key);
bool IsSwitchKey(const std::string& key);
// A switch key taken from the queue.
void SwitchKeyDown(const std::string& key);
// The pointer's buttons read as switches.
void ServeSwitchButtons(bool& touched);
// Scanning is on and the screen shown has targets.
bool Scanning();
// A poll's beginning: a timed wait ran since the last one.
void NoteResumed();
// A poll's end: the scan moves on with the clock.
void StepWithClock();
// What the poll gives the screen: a press, or nothing (the machine may then
// rest until the scan is due to move).
void PressServed(bool press);
// A screen was shown afresh (fresh) or came back from under another.
void ScreenShown(bool fresh);
// The frame where the focus is: the scan's item or the keys' target.
void ShowFrame();
// The scan is on a whole grid row rather than on one target.
bool OnGridRow();
void ResetScanning();

}  // namespace targets
