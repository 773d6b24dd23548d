// The game's own waits on the SDL back-end, for bench/compare: the go-on
// button left unanswered, and right-answer signals to time from the presents.
//
//   waits-bench go        the go-on button on a banner screen until ended
//   waits-bench signal N  N right-answer signals a second apart, then ends
//   waits-bench signal-voice N  the same, each with a number said as it starts
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/widgets.h"

namespace {

// OpenBannerScreen: the screen as an activity leaves it before it waits.
void OpenBannerScreen() {
  ResetProgramState();
  OpenScreen();
  ClearScreen();
  const PaletteLevel& grey = kNormalBackground;
  SetPaletteEntry(0, grey.red, grey.green, grey.blue);
  SetPaletteEntry(13, 0, 0, 0);
  ResetPointer();
  DrawTitleBanner();
}

}  // namespace

int main(int argc, char** argv) {
  bool voice = argc > 1 && std::strcmp(argv[1], "signal-voice") == 0;
  bool signals = voice || (argc > 1 && std::strcmp(argv[1], "signal") == 0);
  int count = argc > 2 ? std::atoi(argv[2]) : 5;
  OpenBannerScreen();
  if (signals) {
    WaitSeconds(1.0);
    for (int i = 0; i < count; ++i) {
      if (voice) SayNumber(10 + i % 10);
      SignalCorrect();
      WaitSeconds(1.0);
    }
  } else {
    for (;;) WaitForGoButton(320, 240);
  }
  CloseScreen();
  return 0;
}
