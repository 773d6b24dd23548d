// Stand-ins for the menu, help viewer, banner and closing animation while they
// are being built: the least that keeps the program running. Goes when they land.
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
void PlayClosingAnimation() {}

