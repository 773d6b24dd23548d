// The mouse pointer (see pointer.h).
#include "toolkit/pointer.h"

#include "platform/platform.h"
#include "toolkit/presses.h"
#include "toolkit/screen.h"
#include "toolkit/targets.h"

void ResetPointer() { platform::ResetMouse(); }

void SetPointerVisible(int flag) {
  if (flag == 1) platform::ShowMouse();
  if (flag == 0) platform::HideMouse();
}

void ReadPointer(int& left, int& middle, int& right, int& x, int& y) {
  platform::Pump(platform::PumpReason::kInputPoll);
  CheckLeaveRequest();
  CheckHelpKey();
  CheckSettingsViewKey();
  middle = 0;
  // A target chosen with a key or a switch reads as a press on it.
  bool touched = false;
  if (ServeTargets(left, right, x, y, touched)) {
    CheckIdleReturn(touched);
    return;
  }
  int buttons, px, py;
  platform::ReadMouse(buttons, px, py);
  // A held button or a move is a touch.
  static int lastX = -1, lastY = -1;
  const bool moved = px != lastX || py != lastY;
  lastX = px;
  lastY = py;
  CheckIdleReturn(buttons != 0 || moved);
  if (buttons != 0) MousePlayerPressed();
  // Button bits as the mouse service gives them: 1 left, 2 right, anything
  // else held reads as both.
  switch (buttons) {
    case 0:
      left = right = 0;
      x = y = 0;
      return;
    case platform::kButtonLeft:
      left = 1;
      right = 0;
      break;
    case platform::kButtonRight:
      left = 0;
      right = 1;
      break;
    default:
      left = right = 1;
      break;
  }
  x = px;
  y = py;
}

void WaitForRelease() {
  int left, middle, right, x, y;
  do {
    ReadPointer(left, middle, right, x, y);
  } while (left || middle || right);
}

AnyKey PollAnyKey(bool& released) {
  // The key poll is the one pump for both, so that a wait polling between
  // two steps of an animation (the closing fade) keeps its pace.
  if (!PollKey().empty()) return AnyKey::kKey;
  int buttons, x, y;
  platform::ReadMouse(buttons, x, y);
  if (buttons == 0) {
    released = true;
    return AnyKey::kNotYet;
  }
  return released ? AnyKey::kPress : AnyKey::kNotYet;
}

void WaitForClick(int& left, int& right, int& x, int& y) {
  // A tap kept through an animation is this click, long since let go.
  if (TakeKeptPress(x, y)) {
    left = 1;
    right = 0;
    return;
  }
  SetPointerVisible(1);
  int middle;
  do {
    ReadPointer(left, middle, right, x, y);
  } while (!left && !right);
  SetPointerVisible(0);
  WaitForRelease();
}
