// The mouse pointer (see pointer.h).
#include "toolkit/pointer.h"

#include "platform/platform.h"
#include "toolkit/screen.h"
#include "toolkit/targets.h"

void ResetPointer() { platform::ResetMouse(); }

void SetBigPointer(bool big) { platform::SetBigPointer(big); }

void SetPointerVisible(int flag) {
  if (flag == 1) platform::ShowMouse();
  if (flag == 0) platform::HideMouse();
}

void ReadPointer(int& left, int& middle, int& right, int& x, int& y) {
  platform::Pump(platform::PumpReason::kInputPoll);
  CheckLeaveRequest();
  CheckHelpKey();
  middle = 0;
  // A target chosen with a key or a switch reads as a press on it.
  if (ServeTargets(left, right, x, y)) return;
  int buttons, px, py;
  platform::ReadMouse(buttons, px, py);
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

void WaitForClick(int& left, int& right, int& x, int& y) {
  SetPointerVisible(1);
  int middle;
  do {
    ReadPointer(left, middle, right, x, y);
  } while (!left && !right);
  SetPointerVisible(0);
  WaitForRelease();
}
