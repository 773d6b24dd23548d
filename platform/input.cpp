// Input state shared by every back-end (see input.h).
#include "platform/input.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/platform.h"

namespace platform::input {
namespace {

std::deque<std::string> keys;
// The keys held down, by the text each gave (one entry per key down).
std::vector<std::string> heldKeys;
// Buttons held right now, and each press since the last read, oldest
// first: ReadMouse reports them all as one.
int held = 0;
struct Press {
  int button, x, y;
};
std::vector<Press> presses;
// Held buttons whose press was taken with TakePresses: they read as up
// until they are let go.
int taken = 0;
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
  heldKeys.clear();
  held = taken = 0;
  presses.clear();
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

void PostKeyDown(const std::string& key) {
  PostKey(key);
  // Bounded like the queue: a stuck back-end cannot make it grow.
  if (heldKeys.size() < 16) heldKeys.push_back(key);
}

void PostKeyUp(const std::string& key) {
  auto it = std::find(heldKeys.begin(), heldKeys.end(), key);
  if (it != heldKeys.end()) heldKeys.erase(it);
}

void ReleaseKeys() { heldKeys.clear(); }

void PostButton(int bit, bool down, int x, int y) {
  pointerX = ClampX(x);
  pointerY = ClampY(y);
  if (down) {
    // Past this many unread presses a child's storm of taps is dropped.
    if (presses.size() < static_cast<std::size_t>(kPressesListed)) presses.push_back({bit, pointerX, pointerY});
    held |= bit;
  } else {
    held &= ~bit;
    taken &= ~bit;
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

bool KeyHeld(const std::string& key) {
  return std::find(input::heldKeys.begin(), input::heldKeys.end(), key) != input::heldKeys.end();
}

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

int PressesWaiting() { return static_cast<int>(input::presses.size()); }

void PressWaiting(int n, int& button, int& x, int& y) {
  button = x = y = 0;
  if (n < 0 || n >= PressesWaiting()) return;
  const input::Press& press = input::presses[n];
  button = press.button;
  x = press.x;
  y = press.y;
}

void TakePresses(int count) {
  count = std::clamp(count, 0, PressesWaiting());
  for (int n = 0; n < count; ++n) {
    // The hold that belongs to the taken press is taken with it, unless a
    // later press of the same button is still to be read.
    int bit = input::presses[n].button;
    bool later = std::any_of(input::presses.begin() + n + 1, input::presses.end(),
                             [bit](const input::Press& press) { return press.button == bit; });
    if (!later) input::taken |= input::held & bit;
  }
  input::presses.erase(input::presses.begin(), input::presses.begin() + count);
}

void ResetMouse() {
  input::held = input::taken = 0;
  input::presses.clear();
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
  buttons = input::held & ~input::taken;
  for (const input::Press& press : input::presses) buttons |= press.button;
  if (!input::presses.empty()) {
    x = input::presses.front().x;
    y = input::presses.front().y;
  } else {
    x = input::pointerX;
    y = input::pointerY;
  }
  input::presses.clear();
}

}  // namespace platform
