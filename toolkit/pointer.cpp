// The mouse pointer (see pointer.h).
#include "toolkit/pointer.h"

#include "platform/platform.h"
#include "toolkit/screen.h"

void ResetPointer() { platform::ResetMouse(); }

void SetPointerVisible(int flag) {
  if (flag == 1) platform::ShowMouse();
  if (flag == 0) platform::HideMouse();
}

void ReadPointer(int& left, int& middle, int& right, int& x, int& y) {
  platform::Pump(platform::PumpReason::kInputPoll);
  CheckLeaveRequest();
  CheckHelpKey();
  int buttons, px, py;
  platform::ReadMouse(buttons, px, py);
  // A held button or a move is a touch.
  static int lastX = -1, lastY = -1;
  const bool moved = px != lastX || py != lastY;
  lastX = px;
  lastY = py;
  CheckIdleReturn(buttons != 0 || moved);
  middle = 0;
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
