// Switch scanning (see scanning.h and targets.h): the focus steps through the
// screen's items by itself (one switch) or by switch 1 (two), by groups first
// on a screen of many targets; a switch press counts as it goes down, or once
// held for the acceptance time; presses in a screen's first moment, during a
// signal or an animation, or just after one that counted are dropped.
//
// Sections: items, naming, the frame, steps and choices, switches, the clock.
#include <algorithm>
#include <array>

#include "platform/platform.h"
#include "toolkit/marks.h"
#include "toolkit/scanning.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/spoken_names.h"

namespace targets {
namespace {

// The first target after a choice (or on a new screen) stays this much longer.
constexpr double kFirstHold = 1.5;
// Rounds of the scan without a press before it rests.
constexpr int kRoundsBeforeRest = 3;

// The last press that counted, and the last clock read of a timed wait.
double lastAccepted = -1e9;
double lastTimedWait = -1e9;
double lastPoll = -1e9;
// The clock was read since the last poll: a signal or an animation ran, and
// the target on show gets its whole time again from when the polls resume.
bool timedWaitSincePoll = false;
// The last poll gave the screen a press: the next one answers at once (the
// screen waits for the release it already has), with no rest before it.
bool pressJustServed = false;
// The pointer's buttons held at the last read, as switches.
int buttonsHeld = 0;
// A press held for the acceptance time: which switch, since when, and the
// key or the button that must stay down.
struct Holding {
  bool active = false;
  int which = 0;
  double since = 0;
  std::string key;
  int button = 0;
};
Holding holding;

// --- Items: a single target is its row of the table, a grid row r is -r. -----

// Rows only count on a screen of many targets.
bool Grouped() { return TargetCount() > kGroupingAbove; }

constexpr int kItemsMax = 128;
struct Items {
  std::array<int, kItemsMax> item;
  int count = 0;
};

// The items of a level, in table order: at the top the single targets and
// the rows (a row of one target being that target), in a row its targets.
Items LevelItems(int level) {
  std::array<int, kItemsMax> rowSize{};
  const bool grouped = Grouped();
  for (int i = 0; i < TargetCount(); ++i) {
    const int row = grouped ? TargetOf(i).row : 0;
    if (row > 0 && row < kItemsMax) ++rowSize[static_cast<std::size_t>(row)];
  }
  Items items;
  std::array<bool, kItemsMax> rowTaken{};
  for (int i = 0; i < TargetCount() && items.count < kItemsMax; ++i) {
    int row = grouped ? TargetOf(i).row : 0;
    if (row < 0 || row >= kItemsMax) row = 0;
    const bool single = row == 0 || rowSize[static_cast<std::size_t>(row)] == 1;
    if (level != 0) {
      if (row == level && !single) items.item[static_cast<std::size_t>(items.count++)] = i;
    } else if (single) {
      items.item[static_cast<std::size_t>(items.count++)] = i;
    } else if (!rowTaken[static_cast<std::size_t>(row)]) {
      rowTaken[static_cast<std::size_t>(row)] = true;
      items.item[static_cast<std::size_t>(items.count++)] = -row;
    }
  }
  return items;
}

// Where an item stands among the screen's items; 0 when it is not there.
int PositionOf(int item) {
  const Items top = LevelItems(0);
  for (int k = 0; k < top.count; ++k)
    if (top.item[static_cast<std::size_t>(k)] == item) return k;
  return 0;
}

int CurrentItem() {
  const Items items = LevelItems(focus.level);
  if (items.count == 0) return 0;
  return items.item[static_cast<std::size_t>(std::clamp(focus.position, 0, items.count - 1))];
}

// The box of an item: a target's own, or all of a grid row's.
void ItemBox(int item, int& x1, int& y1, int& x2, int& y2) {
  if (item >= 0) {
    const Target& t = TargetOf(item);
    x1 = t.x1, y1 = t.y1, x2 = t.x2, y2 = t.y2;
    return;
  }
  bool first = true;
  for (int i = 0; i < TargetCount(); ++i) {
    const Target& t = TargetOf(i);
    if (t.row != -item) continue;
    x1 = first ? t.x1 : std::min(x1, t.x1);
    y1 = first ? t.y1 : std::min(y1, t.y1);
    x2 = first ? t.x2 : std::max(x2, t.x2);
    y2 = first ? t.y2 : std::max(y2, t.y2);
    first = false;
  }
}

// --- Naming -------------------------------------------------------------------------

// What a target is called aloud, "" for nothing (or for what the screen says itself).
std::string NameOf(const Target& t) {
  if (t.spoken == kSayNumber) return NumberText(t.number);
  if (t.spoken >= 0 && nameOf != nullptr) return nameOf(t.spoken);
  return "";
}

// A row by its place among the rows and by what it holds: "row 2: 3, 4, 5"
// (a name said by several targets in a row once).
std::string RowName(int row) {
  const Items top = LevelItems(0);
  int ordinal = 0;
  for (int k = 0; k < top.count; ++k) {
    if (top.item[static_cast<std::size_t>(k)] < 0) ++ordinal;
    if (top.item[static_cast<std::size_t>(k)] == -row) break;
  }
  // Built by appending: g++ 12 warns falsely (-Wrestrict) about a literal
  // put in front of a string.
  std::string text = nameOf != nullptr ? nameOf(kSpokenRow) : "";
  text += ' ';
  text += NumberText(ordinal);
  std::string last;
  bool first = true;
  for (int i = 0; i < TargetCount(); ++i) {
    const Target& t = TargetOf(i);
    const std::string name = t.row == row ? NameOf(t) : "";
    if (name.empty() || name == last) continue;
    text += first ? ": " : ", ";
    text += name;
    first = false;
    last = name;
  }
  return text;
}

bool TickWanted() { return scan.tick == kTickOn || (scan.tick == kTickAuto && !VoiceOn()); }

// The scan has come to an item: its tick, and its name, which cuts off the
// one before. Steps come only while the screen waits for a choice, never
// during a signal, so neither covers a signal's tone.
void Announce(int item) {
  focus.named = true;
  if (TickWanted()) platform::PlayTick();
  if (item < 0) {
    Say(RowName(-item));
    return;
  }
  const Target& t = TargetOf(item);
  if (t.spoken == kSayOwn && focus.screen.sayOwn != nullptr) {
    focus.screen.sayOwn(t.number);
  } else if (const std::string name = NameOf(t); !name.empty()) {
    Say(name);
  }
}

// --- The frame ------------------------------------------------------------------------

void ShowScanItem() {
  ShowFrame();
  const int item = CurrentItem();
  focus.target = item >= 0 ? item : LevelItems(-item).item[0];
}

// --- Steps and choices --------------------------------------------------------------------

void StartDwell(double hold) {
  focus.stepStart = Now();
  focus.dwell = scan.seconds * hold;
}

// The focus one item on; past a grid row's end it goes back to the row. By
// the clock, the next item's time counts from when the last one's was up,
// so that the steps keep their time however the polls fall.
void ScanStep(bool byClock) {
  const double due = focus.stepStart + focus.dwell;
  const int n = LevelItems(focus.level).count;
  if (focus.level != 0 && focus.position + 1 >= n) {
    focus.position = PositionOf(-focus.level);
    focus.level = 0;
  } else {
    focus.position = (focus.position + 1) % std::max(n, 1);
  }
  if (focus.level == 0 && ++focus.stepsWithoutPress >= kRoundsBeforeRest * LevelItems(0).count)
    focus.resting = true;
  StartDwell(1.0);
  if (byClock) focus.stepStart = due;
  ShowScanItem();
  Announce(CurrentItem());
}

// A choice by switch: into a grid row, or the target itself; after a target
// in a row the scan goes on over the rows from that row.
void ScanChoose() {
  const int item = CurrentItem();
  focus.stepsWithoutPress = 0;
  if (item < 0) {
    focus.level = -item;
    focus.position = 0;
    StartDwell(kFirstHold);
    ShowScanItem();
    Announce(CurrentItem());
    return;
  }
  Choose(item);
  if (focus.level != 0) {
    focus.position = PositionOf(-focus.level);
    focus.level = 0;
  }
  StartDwell(kFirstHold);
  ShowScanItem();
}

// A press of switch 1 or 2 counted.
void SwitchAccepted(int which) {
  lastAccepted = Now();
  if (focus.resting) {
    // A press after the rest starts the scan again; it chooses nothing.
    focus.resting = false;
    focus.level = focus.position = focus.stepsWithoutPress = 0;
    StartDwell(kFirstHold);
    ShowScanItem();
    Announce(CurrentItem());
    return;
  }
  if (scan.mode == kScanStep && which == 1) {
    focus.stepsWithoutPress = 0;
    ScanStep(false);
    focus.resting = false;
    return;
  }
  ScanChoose();
}

// --- Switches ------------------------------------------------------------------------------

// Presses are dropped this soon after the last that counted, the end of a
// timed wait (a signal, an animation) or the screen's coming.
bool InFirstMoment() {
  const double quietFrom = std::max({lastAccepted, lastTimedWait, focus.shownAt});
  return Now() - quietFrom < scan.delay - 1e-9;
}

// A switch went down: it counts now, or once it has been held long enough.
// While one is held another counts for nothing.
void SwitchDown(int which, const std::string& key, int button) {
  if (InFirstMoment() || holding.active) return;
  if (scan.accept <= 0) {
    SwitchAccepted(which);
    return;
  }
  holding = {true, which, Now(), key, button};
}

// A held switch: let go too soon it is dropped, and the target on show gets
// its time again; held long enough it counts, once.
void CheckHolding(int buttons) {
  if (!holding.active) return;
  const bool down = holding.button != 0 ? (buttons & holding.button) != 0 : platform::KeyHeld(holding.key);
  if (!down) {
    holding.active = false;
    focus.stepStart = Now();
    return;
  }
  if (Now() - holding.since < scan.accept - 1e-9) return;
  holding.active = false;
  SwitchAccepted(holding.which);
}

}  // namespace

int SwitchOfKey(const std::string& key) {
  const int number = KeyNumber(key);
  for (int which = 0; which < 2 && number != 0; ++which)
    for (int k : scan.keys[static_cast<std::size_t>(which)])
      if (k == number) return which + 1;
  return 0;
}

bool IsSwitchKey(const std::string& key) { return SwitchOfKey(key) != 0; }

void SwitchKeyDown(const std::string& key) {
  SwitchDown(SwitchOfKey(key), key, 0);
  CheckHolding(0);
}

void ServeSwitchButtons(bool& touched) {
  // The pointer's buttons are switches anywhere on the screen: left 1, the others 2.
  int buttons, px, py;
  platform::ReadMouse(buttons, px, py);
  // A button held or the pointer moved is a touch, as outside scanning.
  static int lastX = -1, lastY = -1;
  touched = touched || buttons != 0 || px != lastX || py != lastY;
  lastX = px;
  lastY = py;
  const int pressed = buttons & ~buttonsHeld;
  buttonsHeld = buttons;
  if ((pressed & platform::kButtonLeft) != 0) {
    SwitchDown(1, "", platform::kButtonLeft);
  } else if (pressed != 0) {
    SwitchDown(2, "", (pressed & platform::kButtonRight) != 0 ? platform::kButtonRight : platform::kButtonMiddle);
  }
  CheckHolding(buttons);
}

bool Scanning() { return scan.mode != kScanOff && focus.active && TargetCount() > 0; }

void ShowFrame() {
  if (!FrameWanted()) {
    HideFocusFrame();
    return;
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ItemBox(scan.mode != kScanOff ? CurrentItem() : focus.target, x1, y1, x2, y2);
  ShowFocusFrame(x1, y1, x2, y2);
}

bool OnGridRow() { return CurrentItem() < 0; }

// --- The clock ------------------------------------------------------------------------------

void NoteResumed() {
  const double now = Now();
  const bool resumed = timedWaitSincePoll || now < lastPoll;
  timedWaitSincePoll = false;
  lastPoll = now;
  if (resumed && Scanning()) focus.stepStart = now;
}

void StepWithClock() {
  if (!Scanning()) return;
  const double now = Now();
  // The first item is named once the screen's first moment is over.
  if (!focus.named && !InFirstMoment()) Announce(CurrentItem());
  // A screen of one target (the go-on button) has nowhere to go, nor has a
  // scan that rests or waits for a switch to be held long enough.
  if (scan.mode != kScanAuto || focus.resting || holding.active || TargetCount() == 1) return;
  if (now - focus.stepStart >= focus.dwell - 1e-9) ScanStep(true);
}

void PressServed(bool press) {
  const bool answerAtOnce = press || pressJustServed;
  pressJustServed = press;
  if (answerAtOnce || !Scanning()) return;
  // Nothing for the screen: the machine may rest until the scan is next due
  // to do something, or input comes.
  const double now = Now();
  double due = -1;
  auto sooner = [&due](double at) { due = due < 0 ? at : std::min(due, at); };
  if (scan.mode == kScanAuto && !focus.resting && !holding.active && TargetCount() > 1)
    sooner(focus.stepStart + focus.dwell);
  if (holding.active) sooner(holding.since + scan.accept);
  if (!focus.named) sooner(std::max({lastAccepted, lastTimedWait, focus.shownAt}) + scan.delay);
  if (due >= 0) platform::Rest(std::max(0.0, due - now));
}

void ScreenShown(bool fresh) {
  const double now = Now();
  focus.shownAt = now;
  lastPoll = now;
  holding.active = false;
  // A new screen's first target stays longer; one come back gets its time again.
  if (fresh) {
    StartDwell(kFirstHold);
  } else {
    focus.stepStart = now;
  }
  if (scan.mode != kScanOff && focus.active && TargetCount() > 0) {
    focus.named = false;
    ShowScanItem();
  } else {
    ShowFrame();
  }
}

void ResetScanning() {
  lastAccepted = lastTimedWait = lastPoll = -1e9;
  timedWaitSincePoll = pressJustServed = false;
  buttonsHeld = 0;
  holding = Holding{};
}

}  // namespace targets

using namespace targets;

void SetScanning(const ScanSettings& scanning) {
  scan = scanning;
  scan.seconds = std::clamp(scan.seconds, kScanTimeMin, kScanTimeMax);
  scan.accept = std::clamp(scan.accept, 0.0, kScanAcceptMax);
  scan.delay = std::clamp(scan.delay, 0.0, kScanDelayMax);
  // A switch held down chooses once.
  platform::SetKeyRepeat(scan.mode == kScanOff);
}

int ScanMode() { return scan.mode; }

void NoteTimedWait() {
  timedWaitSincePoll = true;
  lastTimedWait = Now();
  if (!Scanning()) return;
  // Under scanning a press during a signal or an animation is dropped, never
  // carried over to what comes after it; a button held through it must be
  // let go before it counts again.
  std::string key;
  while (platform::TakeKeyIf(IsSwitchKey, key)) {
  }
  platform::TakePresses(platform::PressesWaiting());
  holding.active = false;
}
