// The game's run: the menu until the child leaves it, each entry's activity
// (see menu_loop.h), and, for a class with animals, their start screen.
#include "game/menu_loop.h"

#include <array>
#include <vector>

#include "activities/activities.h"
#include "language/languages.h"
#include "language/texts.h"
#include "platform/platform.h"
#include "shell/profiles.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/presses.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"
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

// Disarms the help hook however the activity ends; taps it kept for after
// an animation go with it.
struct HookArmed {
  HookArmed() { ArmHelpKeyHook(true); }
  ~HookArmed() {
    ArmHelpKeyHook(false);
    ForgetKeptPresses();
  }
};

// An activity goes back to the menu after the settings' idle-return seconds untouched.
struct IdleArmed {
  IdleArmed() { ArmIdleReturn(settings.idleReturn); }
  ~IdleArmed() { ArmIdleReturn(0); }
};

// Leave requests (Ctrl+Alt+Q in kiosk mode) count while the menu loop runs.
struct LeaveArmed {
  LeaveArmed() { ArmLeaveRequest(true); }
  ~LeaveArmed() { ArmLeaveRequest(false); }
};

// The settings a child plays with from now on: the run's, or their animal's.
void UseSettings(const Settings& chosen) {
  settings = chosen;
  state.difficultyLevel = settings.startLevel;
  SetScanning(ScanSettingsOf(settings));
  platform::SetBigPointer(settings.bigPointer);
  SetSignalStyle(settings.flash, settings.symbols);
  if (VoiceOn() != settings.voice) SetVoiceOn(settings.voice);
  std::vector<std::string> preferences;
  platform::PreferredLanguages(preferences);
  int language;
  ResolveLanguage(settings.language, preferences, language);
  if (language != CurrentLanguage()) SetLanguage(language);
}

// The run's settings come back however the menu loop ends (the browser
// starts the game again with them).
struct RunSettingsKept {
  const Settings run = settings;
  ~RunSettingsKept() { settings = run; }
};

// The menu and the activities it leads to, until the menu is left.
void RunMenu() {
  for (;;) {
    int entries = 6;
    ShowPictureMenu(entries);
    state.currentMenuChoice = entries;
    if (state.currentMenuChoice == 0) return;
    for (const Entry& entry : kDispatch) {
      if (entry.choice != state.currentMenuChoice) continue;
      try {
        HookArmed armed;
        IdleArmed idle;
        entry.run();
      } catch (const IdleReturn&) {
        // Untouched for too long: back to the menu.
      }
      // Some activities leave as soon as the right button goes down; the
      // menu must not take that same press as "leave the program".
      WaitForRelease();
      break;
    }
  }
}

}  // namespace

void RunMenuLoop() {
  LeaveArmed leaveArmed;
  // With animals for the children, the menu's exit goes back to them, and
  // each child plays with their animal's settings; the run's come back
  // with the animals.
  const RunSettingsKept kept;
  const Settings& run = kept.run;
  try {
    for (;;) {
      if (!run.profiles.empty()) {
        int chosen = 0;
        if (!ChooseProfile(chosen)) return;
        state.currentProfile = chosen;
        UseSettings(static_cast<std::size_t>(chosen) < profileSettings.size() ? profileSettings[chosen] : run);
        SayAnimal(run.profiles[chosen].animal);
      }
      RunMenu();
      if (run.profiles.empty()) return;
      state.currentProfile = -1;
      UseSettings(run);
    }
  } catch (const LeaveRequested&) {
    // An adult's Ctrl+Alt+Q in kiosk mode, wherever the child was: out as
    // through the menu's exit button.
    state.currentMenuChoice = 0;
  }
}

