// Taps kept through an animation (see presses.h).
#include "toolkit/presses.h"

#include <deque>
#include <vector>

#include "platform/platform.h"
#include "toolkit/targets.h"

namespace {

struct KeptPress {
  int x, y;
};
std::deque<KeptPress> kept;
std::vector<PressBox> keepingBoxes;
bool keeping = false;

bool OnABox(int x, int y) {
  for (const PressBox& box : keepingBoxes)
    if (x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2) return true;
  return false;
}

}  // namespace

void StartKeepingPresses(std::span<const PressBox> boxes) {
  keepingBoxes.assign(boxes.begin(), boxes.end());
  // Presses from before the animation come first, and are read as usual;
  // keeping later ones would carry them out ahead of those. Under switch
  // scanning a press anywhere is a switch, never a tap on a control.
  keeping = platform::PressesWaiting() == 0 && ScanMode() == kScanOff;
}

void StopKeepingPresses() {
  if (!keeping) return;
  keeping = false;
  const int waiting = platform::PressesWaiting();
  int button, x, y;
  for (int n = 0; n < waiting; ++n) {
    platform::PressWaiting(n, button, x, y);
    // Only the left button acts on a control; the others leave.
    if (button != platform::kButtonLeft) return;
  }
  int taken = 0;
  for (; taken < waiting; ++taken) {
    platform::PressWaiting(taken, button, x, y);
    if (button != platform::kButtonLeft || !OnABox(x, y)) break;
    if (static_cast<int>(kept.size()) < kKeptPressesMax) kept.push_back({x, y});
  }
  platform::TakePresses(taken);
}

bool TakeKeptPress(int& x, int& y) {
  if (kept.empty()) return false;
  x = kept.front().x;
  y = kept.front().y;
  kept.pop_front();
  return true;
}

void ForgetKeptPresses() {
  kept.clear();
  keeping = false;
}
