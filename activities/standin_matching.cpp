// Stand-in for this activity while it is being built: leaves on Esc or a
// right click. Goes when the real one lands.
#include "activities/activities.h"
#include "shell/shell.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"

void RunMatchingGame() {
  DrawTitleBanner();
  for (;;) {
    if (PollKey() == kKeyEsc) return;
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
    if (right) {
      WaitForRelease();
      return;
    }
  }
}
