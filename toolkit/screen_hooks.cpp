// What breaks into whatever screen is shown (see screen.h): the F1 help
// hook, the adult's settings view, a leave request in kiosk mode, going back
// to the menu when untouched. Every key poll, pointer read and clock read
// looks for them.
#include <string>

#include "platform/platform.h"
#include "toolkit/screen.h"

namespace {

void (*helpHook)() = nullptr;
bool hookArmed = false;
bool hookRunning = false;
// The help hint's cells on the screen; none while x2 < x1.
struct HintBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
HintBox hint;
// Help was asked for by other means than F1 or a tap (a switch on the help target).
bool helpRequested = false;
// Leave requests end the run only while the menu loop runs.
bool leaveArmed = false;
void (*settingsViewHook)() = nullptr;
bool settingsViewRunning = false;

}  // namespace

// --- The F1 help hook ---------------------------------------------------------------

void RegisterHelpKeyHook(void (*hook)()) { helpHook = hook; }
void ArmHelpKeyHook(bool armed) {
  hookArmed = armed;
  if (!armed) helpRequested = false;
}
bool HelpKeyHookArmed() { return hookArmed; }

void SetHelpHintBox(int x1, int y1, int x2, int y2) { hint = {x1, y1, x2, y2}; }

void GetHelpHintBox(int& x1, int& y1, int& x2, int& y2) {
  x1 = hint.x1;
  y1 = hint.y1;
  x2 = hint.x2;
  y2 = hint.y2;
}

void RequestHelp() { helpRequested = hookArmed; }

namespace {

// Takes the oldest unread press when it is the left button's on the help
// hint; a press elsewhere before it is read as usual.
bool TakeHelpHintPress() {
  if (hint.x2 < hint.x1 || platform::PressesWaiting() == 0) return false;
  int button, x, y;
  platform::PressWaiting(0, button, x, y);
  if (button != platform::kButtonLeft || x < hint.x1 || x > hint.x2 || y < hint.y1 || y > hint.y2) return false;
  platform::TakePresses(1);
  return true;
}

}  // namespace

void CheckHelpKey() {
  if (!hookArmed || hookRunning || helpHook == nullptr) return;
  if (!helpRequested && !platform::TakeKeyIfQueued(kKeyF1) && !TakeHelpHintPress()) return;
  helpRequested = false;
  // Cleared on the way out even when the run ends inside the hook.
  struct Running {
    Running() { hookRunning = true; }
    ~Running() { hookRunning = false; }
  } running;
  helpHook();
}

// --- The adult's settings view ---------------------------------------------------

void RegisterSettingsViewHook(void (*hook)()) { settingsViewHook = hook; }

void CheckSettingsViewKey() {
  if (settingsViewRunning || settingsViewHook == nullptr || !platform::TakeKeyIfQueued(kKeySettingsView)) return;
  struct Running {
    Running() { settingsViewRunning = true; }
    ~Running() { settingsViewRunning = false; }
  } running;
  settingsViewHook();
}

// --- Leaving on request ------------------------------------------------------------

void ArmLeaveRequest(bool armed) { leaveArmed = armed; }

void CheckLeaveRequest() {
  if (!leaveArmed || !platform::TakeLeaveRequest()) return;
  // Thrown once: the way out (the closing animation) runs unarmed.
  leaveArmed = false;
  throw LeaveRequested{};
}

// --- Going back when untouched ------------------------------------------------------

namespace {

int idleSeconds = 0;
double lastTouch = 0;

}  // namespace

void ArmIdleReturn(int seconds) {
  idleSeconds = seconds;
  lastTouch = platform::ClockSeconds();
}

void CheckIdleReturn(bool touched) {
  if (idleSeconds <= 0) return;
  const double now = platform::ClockSeconds();
  // Past midnight the clock starts again from 0: counted from there.
  if (touched || now < lastTouch) lastTouch = now;
  if (now - lastTouch < idleSeconds) return;
  idleSeconds = 0;
  throw IdleReturn{};
}

