// The things a child can choose on a screen, one table per screen: where
// each is and what choosing it does. The screen draws and hit-tests from its
// table; the keys (Tab, Shift+Tab, the arrows, Space) and switch scanning
// go through the same table and choose a target as a left click on its
// middle would.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/keys.h"

// What the voice says as the focus reaches a target: a name of
// toolkit/spoken_names.h, or one of these. kSayOwn: the screen says it
// (TargetScreen::sayOwn, given the target's number).
constexpr int kSayNothing = -1;
constexpr int kSayNumber = -2;
constexpr int kSayOwn = -3;

struct Target {
  // Where it is, corners included; a click anywhere in it chooses it.
  int x1, y1, x2, y2;
  // What choosing it does, in the screen's own codes.
  int action;
  // What the voice says as the focus reaches it, and the number for kSayNumber.
  int spoken;
  int number;
  // 0, or the row of a grid (or the group) it is part of: on a screen of
  // more than kGroupingAbove targets scanning goes over the rows first,
  // then along the chosen row. A row of one target is that target.
  int row;
};
constexpr int kGroupingAbove = 8;

// The row of the table that holds (x, y), the last when several do; -1 for none.
int TargetAt(std::span<const Target> targets, int x, int y);

// A screen's table and how its keys work with it.
struct TargetScreen {
  std::span<const Target> targets;
  // Enter has no meaning of its own here: it chooses the focused target.
  bool enterChooses = false;
  // Esc reads as a right click (where the screen does not read Esc itself).
  bool escapeLeaves = false;
  // Every key already means something here (any key goes on): the keys
  // stay the screen's, only scanning's switches work the targets.
  bool keysAreTheScreens = false;
  // Says a kSayOwn target (a language's name in its own voice).
  void (*sayOwn)(int number) = nullptr;
};

// A screen of its own (a chooser of languages, say) gives its table, in
// reading order with each grid row numbered, and shows it while it waits:
//   const Target kTargets[] = {{x1, y1, x2, y2, action, spoken, number, row}, ...};
//   ShownTargets shown(TargetScreen{kTargets});
// then reads the pointer as usual: a chosen target comes as a left press
// on its middle, and TargetAt tells which.
// While one of these lives, its screen is the one the keys and the
// scanning go through; the screen before comes back when it goes (the help
// panel over an activity, the go-on button in one). The table must live as
// long. The focus starts on the first target.
struct ShownTargets {
  explicit ShownTargets(const TargetScreen& screen);
  ~ShownTargets();
  ShownTargets(const ShownTargets&) = delete;
  ShownTargets& operator=(const ShownTargets&) = delete;
  int saved;
};

// --- Settings ------------------------------------------------------------------
// Switch scanning: off, one switch (the focus moves by itself every
// seconds, a press chooses) or two (switch 1 moves, switch 2 chooses).
constexpr int kScanOff = 0;
constexpr int kScanAuto = 1;
constexpr int kScanStep = 2;
constexpr double kScanTimeDefault = 2.0;
constexpr double kScanTimeMin = 0.5;
constexpr double kScanTimeMax = 10.0;
// How long a switch must be held to count (0: as it goes down).
constexpr double kScanAcceptMax = 2.0;
// How long after a press that counted, or after the signal or animation
// it set off, or after a screen came, presses are dropped.
constexpr double kScanDelayDefault = 0.5;
constexpr double kScanDelayMax = 3.0;
// The tick on each step of the scan: on while the voice is off, always, never.
constexpr int kTickAuto = 0;
constexpr int kTickOn = 1;
constexpr int kTickOff = 2;
// The keys of switch 1 and of switch 2, up to kKeysPerSwitch each, as
// numbers (KeyNumber of platform/keys.h); 0 for none.
constexpr int kKeysPerSwitch = 8;
using SwitchKeys = std::array<std::array<int, kKeysPerSwitch>, 2>;
constexpr SwitchKeys kSwitchKeysDefault = {{{' ', '1'}, {'\r', '2'}}};
struct ScanSettings {
  int mode = kScanOff;
  double seconds = kScanTimeDefault;
  double accept = 0;
  double delay = kScanDelayDefault;
  int tick = kTickAuto;
  SwitchKeys keys = kSwitchKeysDefault;
};
void SetScanning(const ScanSettings& scanning);
int ScanMode();
// How a target's name is found when the voice says it: the shell's list, in
// the current language.
void SetTargetNames(const char* (*name)(int spoken));

// --- For the keys, the pointer and the tests --------------------------------------
// Every key poll and pointer read calls these: keys and switches that work
// the targets are taken here, the scanning moves on with the clock.
// TakenByTargets: true when the key was the targets' (it is then used up).
bool TakenByTargets(const std::string& key);
// ServeTargets: takes such keys from anywhere in the queue, and in scanning
// the pointer's buttons as switches; true with a press for the screen (a
// chosen target's middle, or a right press for Esc) in left, right, x, y.
// touched: a key or a button came (the scan moving by itself is no touch).
bool ServeTargets(int& left, int& right, int& x, int& y, bool& touched);

// For an animation that keeps choices (toolkit/presses.h): works the
// oldest queued key the targets take, as a key poll would; false when none
// waits. A choice it makes waits for the screen's next pointer read, as
// usual, unless DropChoice takes it away first.
bool WorkTargetKey();
// The press a choice made with a key or a switch, waiting for the screen's
// next pointer read; false when none waits.
bool ChoiceWaiting(int& left, int& right, int& x, int& y);
void DropChoice();

// Every clock read tells the scanning that a timed wait (a signal, an
// animation) is running rather than the screen waiting for a choice.
void NoteTimedWait();
// A mouse press (outside scanning): the frame goes until the next navigation key.
void MousePlayerPressed();

// The focused target's row of the table, -1 when no screen has targets; in
// scanning a grid row's first target while the row itself is focused.
int FocusedTarget();
// The focused target itself, and whether the scanning is on its whole grid
// row rather than on it; false when no screen has targets.
bool FocusedTargetRow(Target& target, bool& onGridRow);
// The focus frame is on the screen.
bool FocusShown();
// Outside scanning, the focus to the target in row target of the table
// (a screen that keeps a mark of its own moves the focus with it).
void FocusOnTarget(int target);
// Back to the start: no screen, focus hidden, the first key shows it.
void ResetTargets();
