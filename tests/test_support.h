// Helpers shared by the tests: a fresh headless machine with the program's
// palette, and a way to run code until its script is used up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "toolkit/screen.h"

// A fresh machine as the program leaves it after start-up: screen open,
// colour 0 grey, colour 13 black, program-wide state at its initial values,
// pointer reset, help hook disarmed, chance seeded the same way every time.
inline void FreshScreen(double clockStart = 12 * 3600.0) {
  headless::Reset(clockStart);
  ResetProgramState();
  ArmHelpKeyHook(false);
  RegisterHelpKeyHook(nullptr);
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  SetTextColour(15);
  SetPen(320, 240, 15);
  SeedRandom(1.0);
}

// Runs body until it returns or its script runs out; true when it returned.
inline bool RunScript(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const headless::ScriptEnded&) {
    return false;
  }
}

// Where the program's data files live in the source tree.
inline std::string DataDir() { return std::string(MOLO_SOURCE_DIR) + "/data"; }

// Saves the screen for a person to look at, under /tmp/molo-shots.
inline void SaveShot(const std::string& name) {
  std::system("mkdir -p /tmp/molo-shots");
  headless::SavePng("/tmp/molo-shots/" + name + ".png");
}
