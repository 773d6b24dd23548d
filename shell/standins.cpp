// Stand-ins for the parts of the shell, the widgets and the activities that
// are still being built: each does the least that keeps the program running.
// Each goes as soon as the real one lands in its own file.
#include "activities/activities.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

// Stand-in: a menu read from the keyboard only (digits 1..6, Esc, Enter), or
// a right click to leave.
void ShowPictureMenu(int& entries) {
  ClearScreen();
  SetPointerVisible(1);
  for (;;) {
    std::string key = PollKey();
    if (key == kKeyEnter) { entries = 0; return; }
    if (key == kKeyEsc) { entries = 27; return; }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') { entries = key[0] - '0'; return; }
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
    if (right) { entries = 0; return; }
  }
}

bool TypedNumberValue(const std::string&, int& value) { value = 0; return true; }
void LoadHelpText() {}
void ShowHelpPage(int&) {}
void DrawTitleBanner() { ClearScreen(); }
void DrawTitleBannerShort() { ClearScreen(); }
void PlayClosingAnimation() {}

void DrawRaisedFrame(int, int, int, int) {}
void DrawSunkenFrame(int, int, int, int) {}
void DrawEnterArrow(int, int) {}
void DrawBackArrow(int, int) {}
void DrawExitIcon(int, int) {}
void WaitForGoButton(int, int) {}
void DrawDigit(int, int, int, int, int, int, int) {}
void SignalCorrect() {}
void SignalWrong() {}
void DrawEmblem(int, int, int) {}

// Stand-in activities: each leaves on Esc or a right click.
static void LeaveOnEscOrRightClick() {
  DrawTitleBanner();
  for (;;) {
    if (PollKey() == kKeyEsc) return;
    int left, middle, right, x, y;
    ReadPointer(left, middle, right, x, y);
    if (right) { WaitForRelease(); return; }
  }
}
void RunCountingGame() { LeaveOnEscOrRightClick(); }
void RunPlacingGame() { LeaveOnEscOrRightClick(); }
void RunLorryGame() { LeaveOnEscOrRightClick(); }
void RunBallDrop() { LeaveOnEscOrRightClick(); }
void RunMatchingGame() { LeaveOnEscOrRightClick(); }
