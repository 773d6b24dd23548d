// Input state shared by every back-end (see input.h).
#include "platform/input.h"

#include <algorithm>
#include <deque>

#include "platform/platform.h"

namespace platform::input {
namespace {

std::deque<std::string> keys;
// Buttons held right now, and buttons pressed since the last read.
int held = 0;
int latched = 0;
int latchX = 0, latchY = 0;
int pointerX = kScreenWidth / 2, pointerY = kScreenHeight / 2;
int counter = -1;
bool kiosk = false;
bool leaveRequested = false;
bool keyRepeat = true;

int ClampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

}  // namespace

void ResetInput() {
  keys.clear();
  held = latched = 0;
  pointerX = kScreenWidth / 2;
  pointerY = kScreenHeight / 2;
  counter = -1;
  leaveRequested = false;
}

bool KioskMode() { return kiosk; }

void PostLeaveRequest() {
  if (kiosk) leaveRequested = true;
}

void PostKey(const std::string& key) {
  // A child leaning on the keyboard must not eat memory: beyond this many
  // unread keys the newest are dropped.
  if (keys.size() < 256) keys.push_back(key);
}

void PostButton(int bit, bool down, int x, int y) {
  pointerX = ClampX(x);
  pointerY = ClampY(y);
  if (down) {
    // The first press since the last read keeps its position for that read.
    if (latched == 0) {
      latchX = pointerX;
      latchY = pointerY;
    }
    held |= bit;
    latched |= bit;
  } else {
    held &= ~bit;
  }
}

void PostMotion(int x, int y) {
  pointerX = ClampX(x);
  pointerY = ClampY(y);
}

void PointerPosition(int& x, int& y) {
  x = pointerX;
  y = pointerY;
}

int PointerCounter() { return counter; }
int HeldButtons() { return held; }
bool KeysWaiting() { return !keys.empty(); }

}  // namespace platform::input

namespace platform {

bool TakeKey(std::string& key) {
  if (input::keys.empty()) return false;
  key = input::keys.front();
  input::keys.pop_front();
  return true;
}

void SetKioskMode(bool on) {
  input::kiosk = on;
  if (!on) input::leaveRequested = false;
}

bool TakeLeaveRequest() {
  bool requested = input::leaveRequested;
  input::leaveRequested = false;
  return requested;
}

void SetKeyRepeat(bool on) { input::keyRepeat = on; }
bool KeyRepeat() { return input::keyRepeat; }

bool TakeKeyIfQueued(const std::string& key) {
  auto it = std::find(input::keys.begin(), input::keys.end(), key);
  if (it == input::keys.end()) return false;
  input::keys.erase(it);
  return true;
}

bool TakeKeyIf(bool (*wanted)(const std::string& key), std::string& key) {
  auto it = std::find_if(input::keys.begin(), input::keys.end(), wanted);
  if (it == input::keys.end()) return false;
  key = *it;
  input::keys.erase(it);
  return true;
}

void ResetMouse() {
  input::held = input::latched = 0;
  input::pointerX = kScreenWidth / 2;
  input::pointerY = kScreenHeight / 2;
  input::counter = -1;
}

void ShowMouse() {
  if (input::counter < 0) ++input::counter;
}

void HideMouse() {
  // Bounded so that a runaway caller cannot wrap the counter.
  if (input::counter > -30000) --input::counter;
}

bool MouseIsShown() { return input::counter == 0; }

void ReadMouse(int& buttons, int& x, int& y) {
  buttons = input::held | input::latched;
  if (input::latched != 0) {
    x = input::latchX;
    y = input::latchY;
  } else {
    x = input::pointerX;
    y = input::pointerY;
  }
  input::latched = 0;
}

}  // namespace platform
