// The program's spine: start-up, the menu loop with its dispatch, the F1 help
// hook and the way out.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "activities/activities.h"
#include "platform/platform.h"
#include "shell/language.h"
#include "shell/profiles.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/datafiles.h"
#include "toolkit/pictures.h"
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

// Where the installed game keeps its files, from the folder of its program:
// the build names the one from the other (/usr/games and /usr/share/games/molo).
#ifndef MOLO_DATA_FROM_PROGRAM
#define MOLO_DATA_FROM_PROGRAM ""
#endif

}  // namespace

void ChooseFolders(const std::string& dataFolder, bool dataLocked, std::vector<std::string>& folders,
                   std::string& passedOver) {
  std::error_code error;
  std::string start = std::filesystem::current_path(error).string();
  if (error) start.clear();
  std::string program = ProgramFolder();
  std::string installed;
  if (!program.empty() && *MOLO_DATA_FROM_PROGRAM != '\0')
    installed = (std::filesystem::path(program) / MOLO_DATA_FROM_PROGRAM).string();
  if (dataLocked && !(dataFolder.empty() && installed.empty())) start.clear();
  ChooseDataFolders(dataFolder, start, installed, folders, passedOver);
}

void StartUp() {
  ResetProgramState();
  state.difficultyLevel = settings.startLevel;
  PrepareSpeech();
  // The desktop's voice engine starts only when the voice is on.
  SetVoiceOn(settings.voice);
  // The settings' language, else the one the user's environment asks for,
  // English without one.
  ChooseStartLanguage(settings.language);
  // Chance starts from the time of day, so that the first exercise after
  // start-up is not the same every run; activities may reseed it later.
  SeedRandom(Clock());
  std::vector<std::string> folders;
  std::string passedOver;
  ChooseFolders(settings.dataFolder, SettingLocked("data"), folders, passedOver);
  SetDataFolders(folders, passedOver);
  // The help text is read before the screen opens, so a missing file is
  // told on the plain console.
  LoadHelpText();
  RegisterHelpKeyHook(HelpKeyHook);
  ArmHelpKeyHook(false);
  // Ctrl+Alt+S shows an adult the settings, from any screen once it is open.
  RegisterSettingsViewHook(nullptr);
  ChooseScreenMode(settings.screen);
  SetKioskMode(settings.kiosk);
  OpenScreen();
  ClearScreen();
  const PaletteLevel& grey = kNormalBackground;
  SetPaletteEntry(0, grey.red, grey.green, grey.blue);
  // Colour 13 is the black of every outline from here on.
  SetPaletteEntry(13, 0, 0, 0);
  RegisterSettingsViewHook(ShowSettingsView);
  LoadPicture("velto.bmp", state.logoBuffer);
  DrawEmblem(320, 200, 300);
  PutImage(120, 380, state.logoBuffer);
  double shown = Clock();
  ResetPointer();
  // The emblem and the logo stay for three seconds from the logo's appearance.
  WaitSecondsFrom(shown, 3.0);
}

namespace {

// The settings a child plays with from now on: the run's, or their animal's.
void UseSettings(const Settings& chosen) {
  settings = chosen;
  state.difficultyLevel = settings.startLevel;
  SetScanning(ScanSettingsOf(settings));
  SetBigPointer(settings.bigPointer);
  SetSignalStyle(settings.flash, settings.symbols);
  if (VoiceOn() != settings.voice) SetVoiceOn(settings.voice);
  std::vector<std::string> preferences;
  platform::PreferredLanguages(preferences);
  int language;
  ResolveLanguage(settings.language, preferences, language);
  if (language != state.language) SetLanguage(language);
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

void ShutDown() {
  PlayClosingAnimation();
  CloseScreen();
}

bool StartsAgainAfterShutDown() { return StartsAgainAfterClose(); }

void HelpKeyHook() {
  SetPointerVisible(0);
  ShowHelpPage(state.currentMenuChoice);
  SetPointerVisible(1);
}
