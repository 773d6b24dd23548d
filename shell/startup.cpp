// The program's spine: start-up, the menu loop with its dispatch, the F1 help
// hook and the way out.
#include <array>

#include "activities/activities.h"
#include "shell/language.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pictures.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/widgets.h"

namespace {

// What each menu choice runs; choices without a row run nothing.
struct Entry {
  int choice;
  void (*run)();
};
constexpr std::array<Entry, 6> kDispatch = {{
    // Choice  Activity
    {1, RunCountingGame},  // count the pictures
    {2, RunCountingGame},  // count the disks
    {3, RunPlacingGame},   // place pictures on the grid
    {4, RunLorryGame},     // tens and ones lorry
    {5, RunBallDrop},      // balls onto the number line
    {6, RunMatchingGame},  // numerals, dots and words
}};

// The run was asked to start with the voice off.
bool voiceOffAtStart = false;

// Disarms the help hook however the activity ends.
struct HookArmed {
  HookArmed() { ArmHelpKeyHook(true); }
  ~HookArmed() { ArmHelpKeyHook(false); }
};

}  // namespace

void StartWithVoice(bool on) { voiceOffAtStart = !on; }

void StartUp() {
  ResetProgramState();
  state.voiceOn = !voiceOffAtStart && VoiceWantedAtStart();
  // The language the user's environment asks for, English without one.
  ChooseStartLanguage("");
  // Chance starts from the time of day, so that the first exercise after
  // start-up is not the same every run; activities may reseed it later.
  SeedRandom(Clock());
  // The help text is read before the screen opens, so a missing file is
  // told on the plain console.
  LoadHelpText();
  RegisterHelpKeyHook(HelpKeyHook);
  ArmHelpKeyHook(false);
  OpenScreen();
  ClearScreen();
  const PaletteLevel& grey = state.normalBackground;
  SetPaletteEntry(0, grey.red, grey.green, grey.blue);
  // Colour 13 is the black of every outline from here on.
  SetPaletteEntry(13, 0, 0, 0);
  LoadPicture("velto.bmp", state.logoBuffer);
  DrawEmblem(320, 200, 300);
  PutImage(120, 380, state.logoBuffer);
  double shown = Clock();
  ResetPointer();
  // The emblem and the logo stay for three seconds from the logo's appearance.
  WaitSecondsFrom(shown, 3.0);
}

void RunMenuLoop() {
  for (;;) {
    int entries = 6;
    ShowPictureMenu(entries);
    state.currentMenuChoice = entries;
    if (state.currentMenuChoice == 0) return;
    for (const Entry& entry : kDispatch) {
      if (entry.choice != state.currentMenuChoice) continue;
      {
        HookArmed armed;
        entry.run();
      }
      // Some activities leave as soon as the right button goes down; the
      // menu must not take that same press as "leave the program".
      WaitForRelease();
      break;
    }
  }
}

void ShutDown() {
  PlayClosingAnimation();
  CloseScreen();
}

void HelpKeyHook() {
  SetPointerVisible(0);
  ShowHelpPage(state.currentMenuChoice);
  SetPointerVisible(1);
}
