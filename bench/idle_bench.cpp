// A stand-in for the game sitting idle, for bench/idle.sh: a test card, the
// pointer shown, and the game's way of waiting until Esc.
#include <cstring>
#include <string>

#include "toolkit/pointer.h"
#include "toolkit/screen.h"

namespace {

// DrawTestCard: every colour as a bar, a frame on the screen's edge and a
// grid of single pixels, so scaling faults show on a screenshot.
void DrawTestCard() {
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  for (int colour = 0; colour < 16; ++colour) FillBox(40 * colour, 40, 40 * colour + 39, 120, colour);
  DrawBox(0, 0, 639, 479, 13);
  for (int y = 160; y < 300; y += 4)
    for (int x = 40; x < 600; x += 4) SetPixel(x, y, 13);
  DrawCircle(320, 390, 70, 4);
  SetTextColour(13);
  PrintAt(20, 30, "Idle test card");
}

}  // namespace

// "idle-bench" polls keys and the pointer without pause, like a menu;
// "idle-bench clock" sits in timed waits on the clock, like a pause.
int main(int argc, char** argv) {
  bool clockWaits = argc > 1 && std::strcmp(argv[1], "clock") == 0;
  OpenScreen();
  ResetPointer();
  DrawTestCard();
  SetPointerVisible(1);
  for (;;) {
    if (clockWaits) {
      WaitSeconds(0.5);
    } else {
      int left, middle, right, x, y;
      ReadPointer(left, middle, right, x, y);
    }
    if (PollKey() == kKeyEsc) break;
  }
  CloseScreen();
  return 0;
}
