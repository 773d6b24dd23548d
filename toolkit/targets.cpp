// The targets of the screen shown (see targets.h): the focus, the keys that
// move it, and switch scanning by rows and along them.
//
// Sections: the table, the focus and its frame, keys, scanning, serving polls.
#include "toolkit/targets.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/platform.h"
#include "toolkit/marks.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"

namespace {

// Presses this soon after a choice are dropped.
constexpr double kDebounce = 0.5;
// The first target after a choice (or on a new screen) stays this much longer.
constexpr double kFirstHold = 1.5;
// Rounds of the scan without a press before it rests.
constexpr int kRoundsBeforeRest = 3;

const std::string kShiftTab("\0\x0f", 2);
const std::string kUp("\0H", 2);
const std::string kDown("\0P", 2);
const std::string kLeft("\0K", 2);
const std::string kRight("\0M", 2);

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
};

Focus focus;
// The screens under the one shown, while it is shown: an activity, its
// go-on button, a help panel over either.
constexpr int kDepthMax = 8;
std::array<Focus, kDepthMax> underneath;
int depth = 0;

int scanMode = kScanOff;
double scanSeconds = kScanTimeDefault;
// A navigation key has been used: the frame shows from then on, on every
// screen, until a mouse press.
bool keyboardPlayer = false;
const char* (*nameOf)(int) = nullptr;

// The press a choice makes, for the screen's next pointer read.
bool pressWaiting = false;
int pressLeft = 0, pressRight = 0, pressX = 0, pressY = 0;
double lastChoice = -1e9;
double lastPoll = -1e9;
// The clock was read since the last poll: a signal or an animation ran, and
// the target on show gets its whole time again from when the polls resume.
bool timedWaitSincePoll = false;
// The pointer's buttons as switches: held at the last read.
bool switchHeld = false;

double Now() { return platform::ClockSeconds(); }

int TargetCount() { return static_cast<int>(focus.screen.targets.size()); }
const Target& TargetOf(int i) { return focus.screen.targets[static_cast<std::size_t>(i)]; }

// --- Scanning's items: a single target is its row of the table, a grid row r is -r.

// The items of a level, in table order; their count.
constexpr int kItemsMax = 128;
struct Items {
  std::array<int, kItemsMax> item;
  int count = 0;
};
Items LevelItems(int level) {
  Items items;
  for (int i = 0; i < TargetCount() && items.count < kItemsMax; ++i) {
    const int row = TargetOf(i).row;
    bool take = level != 0 ? row == level : row == 0;
    if (level == 0 && row != 0) {
      take = true;
      for (int k = 0; k < items.count; ++k) take = take && items.item[k] != -row;
    }
    if (take) items.item[items.count++] = level == 0 && row != 0 ? -row : i;
  }
  return items;
}

// Where grid row row stands among the screen's items.
int PositionOfRow(int row) {
  const Items top = LevelItems(0);
  for (int k = 0; k < top.count; ++k)
    if (top.item[k] == -row) return k;
  return 0;
}

int CurrentItem() {
  const Items items = LevelItems(focus.level);
  if (items.count == 0) return 0;
  return items.item[std::clamp(focus.position, 0, items.count - 1)];
}

// The box of an item: a target's own, or all of a grid row's.
void ItemBox(int item, int& x1, int& y1, int& x2, int& y2) {
  if (item >= 0) {
    const Target& t = TargetOf(item);
    x1 = t.x1, y1 = t.y1, x2 = t.x2, y2 = t.y2;
    return;
  }
  bool first = true;
  for (const Target& t : focus.screen.targets) {
    if (t.row != -item) continue;
    x1 = first ? t.x1 : std::min(x1, t.x1);
    y1 = first ? t.y1 : std::min(y1, t.y1);
    x2 = first ? t.x2 : std::max(x2, t.x2);
    y2 = first ? t.y2 : std::max(y2, t.y2);
    first = false;
  }
}

// --- The focus and its frame ------------------------------------------------------

bool FrameWanted() { return focus.active && TargetCount() > 0 && (scanMode != kScanOff || keyboardPlayer); }

void ShowFrame() {
  if (!FrameWanted()) {
    HideFocusFrame();
    return;
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ItemBox(scanMode != kScanOff ? CurrentItem() : focus.target, x1, y1, x2, y2);
  ShowFocusFrame(x1, y1, x2, y2);
}

// The voice names what the focus has just reached; a grid row has no name.
void SayItem(int item) {
  if (item < 0) return;
  const Target& t = TargetOf(item);
  if (t.spoken == kSayNumber) {
    SayNumber(t.number);
  } else if (t.spoken >= 0 && nameOf != nullptr) {
    Say(nameOf(t.spoken));
  }
}

void FocusTarget(int target) {
  focus.target = target;
  ShowFrame();
  SayItem(target);
}

// A choice: the press a left click on the target's middle would make.
void Choose(int target) {
  const Target& t = TargetOf(target);
  pressWaiting = true;
  pressLeft = 1;
  pressRight = 0;
  pressX = (t.x1 + t.x2) / 2;
  pressY = (t.y1 + t.y2) / 2;
  lastChoice = Now();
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

bool IsSwitchKey(const std::string& key) { return key == " " || key == kKeyEnter || key == "1" || key == "2"; }

bool IsNavigationKey(const std::string& key) {
  return key == "\t" || key == kShiftTab || key == kUp || key == kDown || key == kLeft || key == kRight;
}

// The keys the shown screen's targets take.
bool IsTargetKey(const std::string& key) {
  if (!focus.active || TargetCount() == 0) return false;
  if (scanMode != kScanOff) return IsSwitchKey(key);
  if (focus.screen.keysAreTheScreens) return false;
  return IsNavigationKey(key) || key == " " || (key == kKeyEnter && focus.screen.enterChooses) ||
         (key == kKeyEsc && focus.screen.escapeLeaves);
}

void KeyboardKey(const std::string& key) {
  if (key == kKeyEsc) {
    pressWaiting = true;
    pressLeft = 0;
    pressRight = 1;
    pressX = pressY = 0;
    return;
  }
  // The first key only shows where the focus is.
  if (!keyboardPlayer) {
    keyboardPlayer = true;
    if (key == kShiftTab) focus.target = TargetCount() - 1;
    FocusTarget(focus.target);
    return;
  }
  const int n = TargetCount();
  if (key == "\t") FocusTarget((focus.target + 1) % n);
  if (key == kShiftTab) FocusTarget((focus.target + n - 1) % n);
  if (key == kUp) FocusTarget(NearestInDirection(0, -1));
  if (key == kDown) FocusTarget(NearestInDirection(0, 1));
  if (key == kLeft) FocusTarget(NearestInDirection(-1, 0));
  if (key == kRight) FocusTarget(NearestInDirection(1, 0));
  if (key == " " || key == kKeyEnter) Choose(focus.target);
}

// --- Scanning ----------------------------------------------------------------------------

void StartDwell(double hold) {
  focus.stepStart = Now();
  focus.dwell = scanSeconds * hold;
}

void ShowScanItem() {
  ShowFrame();
  const int item = CurrentItem();
  focus.target = item >= 0 ? item : LevelItems(-item).item[0];
}

// The focus one item on; past a grid row's end it goes back to the row. By
// the clock, the next item's time counts from when the last one's was up,
// so that the steps keep their time however the polls fall.
void ScanStep(bool byClock) {
  const double due = focus.stepStart + focus.dwell;
  const int n = LevelItems(focus.level).count;
  if (focus.level != 0 && focus.position + 1 >= n) {
    focus.position = PositionOfRow(focus.level);
    focus.level = 0;
  } else {
    focus.position = (focus.position + 1) % n;
  }
  if (focus.level == 0 && ++focus.stepsWithoutPress >= kRoundsBeforeRest * LevelItems(0).count)
    focus.resting = true;
  StartDwell(1.0);
  if (byClock) focus.stepStart = due;
  ShowScanItem();
  SayItem(CurrentItem());
}

// A choice by switch: into a grid row, or the target itself; after a target
// in a row the scan goes on over the rows from that row.
void ScanChoose() {
  const int item = CurrentItem();
  focus.stepsWithoutPress = 0;
  if (item < 0) {
    focus.level = -item;
    focus.position = 0;
    lastChoice = Now();
    StartDwell(kFirstHold);
    ShowScanItem();
    SayItem(CurrentItem());
    return;
  }
  Choose(item);
  if (focus.level != 0) {
    focus.position = PositionOfRow(focus.level);
    focus.level = 0;
  }
  StartDwell(kFirstHold);
  ShowScanItem();
}

// Switch 1 or 2 pressed.
void SwitchPressed(int which) {
  if (Now() - lastChoice < kDebounce) return;
  if (focus.resting) {
    // A press after the rest starts the scan again; it chooses nothing.
    focus.resting = false;
    focus.level = focus.position = focus.stepsWithoutPress = 0;
    lastChoice = Now();
    StartDwell(kFirstHold);
    ShowScanItem();
    SayItem(CurrentItem());
    return;
  }
  if (scanMode == kScanStep && which == 1) {
    focus.stepsWithoutPress = 0;
    ScanStep(false);
    focus.resting = false;
    return;
  }
  ScanChoose();
}

void ScanKey(const std::string& key) { SwitchPressed(key == " " || key == "1" ? 1 : 2); }

// The clock's part: the next item once the current one's time is up.
void ScanWithClock() {
  const double now = Now();
  const bool resumed = timedWaitSincePoll || now < lastPoll;
  timedWaitSincePoll = false;
  lastPoll = now;
  if (scanMode == kScanOff || !focus.active || TargetCount() == 0) return;
  if (resumed) focus.stepStart = now;
  // A screen of one target (the go-on button) has nowhere to go.
  if (scanMode != kScanAuto || focus.resting || TargetCount() == 1) return;
  if (now - focus.stepStart >= focus.dwell - 1e-9) ScanStep(true);
}

void EnterScreen(const TargetScreen& screen) {
  focus = Focus{};
  focus.screen = screen;
  focus.active = true;
  pressWaiting = false;
  StartDwell(kFirstHold);
  lastPoll = Now();
  if (scanMode != kScanOff && TargetCount() > 0) {
    ShowScanItem();
  } else {
    ShowFrame();
  }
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

int TargetWithAction(std::span<const Target> targets, int action) {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (targets[i].action == action) return static_cast<int>(i);
  return -1;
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
  focus.stepStart = Now();
  if (scanMode != kScanOff && focus.active && TargetCount() > 0) {
    ShowScanItem();
  } else {
    ShowFrame();
  }
}

// --- Settings -------------------------------------------------------------------------

void SetScanning(int mode, double seconds) {
  scanMode = mode;
  scanSeconds = std::clamp(seconds, kScanTimeMin, kScanTimeMax);
  // A switch held down chooses once.
  platform::SetKeyRepeat(mode == kScanOff);
}

int ScanMode() { return scanMode; }

void SetTargetNames(const char* (*name)(int spoken)) { nameOf = name; }

// --- Serving polls -----------------------------------------------------------------------

namespace {

// A key the targets take: a switch under scanning, else a key of the keyboard's.
void WorkKey(const std::string& key) {
  if (scanMode != kScanOff) {
    ScanKey(key);
  } else {
    KeyboardKey(key);
  }
}

}  // namespace

bool TakenByTargets(const std::string& key) {
  ScanWithClock();
  if (key.empty() || !IsTargetKey(key)) return false;
  WorkKey(key);
  return true;
}

bool ServeTargets(int& left, int& right, int& x, int& y) {
  ScanWithClock();
  // One choice at a time: keys after it wait for the screen's next read,
  // so that each Space pressed makes its own choice.
  std::string key;
  while (!pressWaiting && platform::TakeKeyIf(IsTargetKey, key)) TakenByTargets(key);
  if (scanMode != kScanOff && focus.active && TargetCount() > 0) {
    // The pointer's buttons are switches anywhere on the screen: left 1, right 2.
    int buttons, px, py;
    platform::ReadMouse(buttons, px, py);
    const bool held = buttons != 0;
    if (held && !switchHeld) SwitchPressed((buttons & platform::kButtonLeft) != 0 ? 1 : 2);
    switchHeld = held;
  }
  if (ChoiceWaiting(left, right, x, y)) {
    DropChoice();
    return true;
  }
  // Under scanning the screen sees no buttons: they were switches. The
  // machine may rest until the next step is due, or input comes.
  if (scanMode != kScanOff && focus.active && TargetCount() > 0) {
    if (scanMode == kScanAuto && !focus.resting && TargetCount() > 1)
      platform::Rest(std::max(0.0, focus.stepStart + focus.dwell - Now()));
    left = right = x = y = 0;
    return true;
  }
  return false;
}

bool WorkTargetKey() {
  std::string key;
  if (!platform::TakeKeyIf(IsTargetKey, key)) return false;
  WorkKey(key);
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

void NoteTimedWait() { timedWaitSincePoll = true; }

int FocusedTarget() { return focus.active && TargetCount() > 0 ? focus.target : -1; }

bool FocusedTargetRow(Target& target, bool& onGridRow) {
  if (FocusedTarget() < 0) return false;
  target = TargetOf(focus.target);
  onGridRow = scanMode != kScanOff && CurrentItem() < 0;
  return true;
}

bool FocusShown() { return FocusFrameShown(); }

void MousePlayerPressed() {
  if (scanMode != kScanOff || !keyboardPlayer) return;
  keyboardPlayer = false;
  HideFocusFrame();
}

void ResetTargets() {
  focus = Focus{};
  depth = 0;
  keyboardPlayer = false;
  pressWaiting = false;
  switchHeld = false;
  lastChoice = lastPoll = -1e9;
  HideFocusFrame();
}
