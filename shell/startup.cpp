// The program's start-up, the F1 help hook and the way out.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "language/languages.h"
#include "language/texts.h"
#include "platform/platform.h"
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


void StartUp() {
  ResetProgramState();
  state.difficultyLevel = settings.startLevel;
  platform::PrepareSpeech();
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
  platform::SetKioskMode(settings.kiosk);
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

void ShutDown() {
  PlayClosingAnimation();
  CloseScreen();
}


void HelpKeyHook() {
  SetPointerVisible(0);
  ShowHelpPage(state.currentMenuChoice);
  SetPointerVisible(1);
}
