// Choices kept through an animation (see presses.h).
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

void Keep(int x, int y) {
  if (static_cast<int>(kept.size()) < kKeptPressesMax) kept.push_back({x, y});
}

// A choice that is not one of the controls': keeping ends, and the choice
// is read as usual. One that leaves forgets what was kept as well.
void StopAt(bool leaves) {
  keeping = false;
  if (leaves) kept.clear();
}

// The pointer's presses since the last read, oldest first.
void KeepMousePresses() {
  int taken = 0;
  const int waiting = platform::PressesWaiting();
  for (; keeping && taken < waiting; ++taken) {
    int button, x, y;
    platform::PressWaiting(taken, button, x, y);
    if (button != platform::kButtonLeft || !OnABox(x, y)) {
      StopAt(button != platform::kButtonLeft);
      break;
    }
    Keep(x, y);
  }
  platform::TakePresses(taken);
}

// The keys that work the screen's targets (Space or Enter on the focused
// control, the keys that move the focus), one at a time in the order typed.
void KeepKeyChoices() {
  int left, right, x, y;
  // A choice from before that is still unread comes first, as usual.
  if (ChoiceWaiting(left, right, x, y)) {
    keeping = false;
    return;
  }
  while (keeping && WorkTargetKey()) {
    if (!ChoiceWaiting(left, right, x, y)) continue;
    if (left && !right && OnABox(x, y)) {
      Keep(x, y);
      DropChoice();
    } else {
      StopAt(right != 0);
    }
  }
}

}  // namespace

void StartKeepingPresses(std::span<const PressBox> boxes) {
  keepingBoxes.assign(boxes.begin(), boxes.end());
  // Presses from before the animation come first, and are read as usual;
  // keeping later ones would carry them out ahead of those.
  keeping = platform::PressesWaiting() == 0 && ScanMode() == kScanOff;
}

void KeepPressesSoFar() {
  if (!keeping) return;
  KeepMousePresses();
  KeepKeyChoices();
}

void StopKeepingPresses() {
  KeepPressesSoFar();
  keeping = false;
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
