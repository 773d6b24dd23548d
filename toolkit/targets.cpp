// The targets of the screen shown (see targets.h): the focus, the keys that
// move it, and serving the polls. Switch scanning is in scanning.cpp.
//
// Sections: the table, the focus and its frame, keys, serving polls.
#include "toolkit/targets.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "toolkit/marks.h"
#include "toolkit/scanning.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"

namespace targets {

Focus focus;
ScanSettings scan;
bool keyboardPlayer = false;
const char* (*nameOf)(int) = nullptr;
bool pressWaiting = false;
int pressLeft = 0, pressRight = 0, pressX = 0, pressY = 0;

double Now() { return platform::ClockSeconds(); }

int TableCount() { return static_cast<int>(focus.screen.targets.size()); }

bool HelpOffered() {
  if (scan.mode == kScanOff || !focus.active || TableCount() == 0 || !HelpKeyHookArmed()) return false;
  int x1, y1, x2, y2;
  GetHelpHintBox(x1, y1, x2, y2);
  return x1 <= x2;
}

int TargetCount() { return TableCount() + (HelpOffered() ? 1 : 0); }

const Target& TargetOf(int i) {
  if (i >= 0 && i < TableCount()) return focus.screen.targets[static_cast<std::size_t>(i)];
  // The help target, on the status bar's hint.
  static Target help;
  help = {0, 0, 0, 0, 0, kSpokenHelp, 0, 0};
  GetHelpHintBox(help.x1, help.y1, help.x2, help.y2);
  return help;
}

bool FrameWanted() { return focus.active && TargetCount() > 0 && (scan.mode != kScanOff || keyboardPlayer); }

void Choose(int target) {
  if (target >= TableCount()) {
    RequestHelp();
    return;
  }
  const Target& t = TargetOf(target);
  pressWaiting = true;
  pressLeft = 1;
  pressRight = 0;
  pressX = (t.x1 + t.x2) / 2;
  pressY = (t.y1 + t.y2) / 2;
}

void PressRight() {
  pressWaiting = true;
  pressLeft = 0;
  pressRight = 1;
  pressX = pressY = 0;
}

}  // namespace targets

using namespace targets;

namespace {

// The screens under the one shown, while it is shown: an activity, its
// go-on button, a help panel over either.
constexpr int kDepthMax = 8;
std::array<Focus, kDepthMax> underneath;
int depth = 0;

// --- The focus and its frame ------------------------------------------------------

// The voice names what the keys' focus has just reached.
void SayTarget(int target) {
  const Target& t = TargetOf(target);
  if (t.spoken == kSayNumber) {
    SayNumber(t.number);
  } else if (t.spoken == kSayOwn && focus.screen.sayOwn != nullptr) {
    focus.screen.sayOwn(t.number);
  } else if (t.spoken >= 0 && nameOf != nullptr) {
    Say(nameOf(t.spoken));
  }
}

void FocusTarget(int target) {
  focus.target = target;
  ShowFrame();
  SayTarget(target);
}

// --- Keys -----------------------------------------------------------------------------

// The nearest target whose middle lies in the direction (dx, dy) from the
// focused one's; the distance across the direction counts twice.
int NearestInDirection(int dx, int dy) {
  const Target& from = TargetOf(focus.target);
  const int fx = from.x1 + from.x2, fy = from.y1 + from.y2;
  int best = focus.target;
  long bestScore = -1;
  for (int i = 0; i < TargetCount(); ++i) {
    const Target& t = TargetOf(i);
    const int along = ((t.x1 + t.x2) - fx) * dx + ((t.y1 + t.y2) - fy) * dy;
    const int across = std::abs(((t.x1 + t.x2) - fx) * dy) + std::abs(((t.y1 + t.y2) - fy) * dx);
    if (along <= 0) continue;
    const long score = along + 2L * across;
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

bool IsNavigationKey(const std::string& key) {
  return key == kKeyTab || key == kKeyShiftTab || key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight;
}

// The keys the shown screen's targets take.
bool IsTargetKey(const std::string& key) {
  if (!focus.active || TargetCount() == 0) return false;
  // Under scanning the switches, and Esc where it leaves, as at the keyboard.
  if (scan.mode != kScanOff) return SwitchOfKey(key) != 0 || (key == kKeyEsc && focus.screen.escapeLeaves);
  if (focus.screen.keysAreTheScreens) return false;
  return IsNavigationKey(key) || key == kKeySpace || (key == kKeyEnter && focus.screen.enterChooses) ||
         (key == kKeyEsc && focus.screen.escapeLeaves);
}

void KeyboardKey(const std::string& key) {
  if (key == kKeyEsc) {
    PressRight();
    return;
  }
  // The first key only shows where the focus is.
  if (!keyboardPlayer) {
    keyboardPlayer = true;
    if (key == kKeyShiftTab) focus.target = TargetCount() - 1;
    FocusTarget(focus.target);
    return;
  }
  const int n = TargetCount();
  if (key == kKeyTab) FocusTarget((focus.target + 1) % n);
  if (key == kKeyShiftTab) FocusTarget((focus.target + n - 1) % n);
  if (key == kKeyUp) FocusTarget(NearestInDirection(0, -1));
  if (key == kKeyDown) FocusTarget(NearestInDirection(0, 1));
  if (key == kKeyLeft) FocusTarget(NearestInDirection(-1, 0));
  if (key == kKeyRight) FocusTarget(NearestInDirection(1, 0));
  if (key == kKeySpace || key == kKeyEnter) Choose(focus.target);
}

// A key the targets take, under scanning or at the keyboard.
void TakeTargetKey(const std::string& key) {
  if (scan.mode == kScanOff) {
    KeyboardKey(key);
  } else if (key == kKeyEsc) {
    PressRight();
  } else {
    SwitchKeyDown(key);
  }
}

void EnterScreen(const TargetScreen& screen) {
  focus = Focus{};
  focus.screen = screen;
  focus.active = true;
  pressWaiting = false;
  ScreenShown(true);
}

}  // namespace

// --- The table -----------------------------------------------------------------------

int TargetAt(std::span<const Target> targets, int x, int y) {
  int hit = -1;
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].x1 <= x && x <= targets[i].x2 && targets[i].y1 <= y && y <= targets[i].y2)
      hit = static_cast<int>(i);
  return hit;
}

ShownTargets::ShownTargets(const TargetScreen& screen) : saved(depth) {
  if (depth < kDepthMax) underneath[static_cast<std::size_t>(depth++)] = focus;
  EnterScreen(screen);
}

ShownTargets::~ShownTargets() {
  if (depth <= saved) return;
  focus = underneath[static_cast<std::size_t>(saved)];
  depth = saved;
  pressWaiting = false;
  ScreenShown(false);
}

// --- Settings -------------------------------------------------------------------------

void SetTargetNames(const char* (*name)(int spoken)) { nameOf = name; }

// --- Serving polls -----------------------------------------------------------------------

bool TakenByTargets(const std::string& key) {
  NoteResumed();
  const bool taken = !key.empty() && IsTargetKey(key);
  if (taken) TakeTargetKey(key);
  StepWithClock();
  return taken;
}

bool ServeTargets(int& left, int& right, int& x, int& y, bool& touched) {
  touched = false;
  NoteResumed();
  // One choice at a time: keys after it wait for the screen's next read,
  // so that each Space pressed makes its own choice.
  std::string key;
  while (!pressWaiting && platform::TakeKeyIf(IsTargetKey, key)) {
    touched = true;
    TakeTargetKey(key);
  }
  const bool scanning = Scanning();
  if (scanning) ServeSwitchButtons(touched);
  StepWithClock();
  if (pressWaiting) {
    pressWaiting = false;
    left = pressLeft;
    right = pressRight;
    x = pressX;
    y = pressY;
    PressServed(true);
    return true;
  }
  // Under scanning the screen sees no buttons: they were switches.
  if (scanning) {
    PressServed(false);
    left = right = x = y = 0;
    return true;
  }
  return false;
}

bool WorkTargetKey() {
  std::string key;
  if (!platform::TakeKeyIf(IsTargetKey, key)) return false;
  TakeTargetKey(key);
  return true;
}

bool ChoiceWaiting(int& left, int& right, int& x, int& y) {
  if (!pressWaiting) return false;
  left = pressLeft;
  right = pressRight;
  x = pressX;
  y = pressY;
  return true;
}

void DropChoice() { pressWaiting = false; }

int FocusedTarget() { return focus.active && TargetCount() > 0 ? std::min(focus.target, TargetCount() - 1) : -1; }

bool FocusedTargetRow(Target& target, bool& onGridRow) {
  if (FocusedTarget() < 0) return false;
  target = TargetOf(FocusedTarget());
  onGridRow = scan.mode != kScanOff && OnGridRow();
  return true;
}

bool FocusShown() { return FocusFrameShown(); }

void FocusOnTarget(int target) {
  if (scan.mode != kScanOff || !focus.active || target < 0 || target >= TargetCount()) return;
  focus.target = target;
  ShowFrame();
}

void MousePlayerPressed() {
  if (scan.mode != kScanOff || !keyboardPlayer) return;
  keyboardPlayer = false;
  HideFocusFrame();
}

void ResetTargets() {
  focus = Focus{};
  depth = 0;
  keyboardPlayer = false;
  pressWaiting = false;
  ResetScanning();
  HideFocusFrame();
}
