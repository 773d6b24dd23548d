// The program-wide state: created at start-up, alive until the end. The
// shell owns it; the menu, the help viewer and the activities read and write
// the items noted below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/animals.h"
#include "settings/command_line.h"
#include "settings/layers.h"

constexpr int kLogoBufferSize = 16120;
constexpr int kSmallPictureBufferSize = 1520;
constexpr int kMenuPictureBufferSize = 5260;
// The widest help panel, 70 x 6 cells: 573 x 107 pixels as SaveRect keeps them.
constexpr int kHelpSaveBufferSize = 4 + 107 * 4 * ((573 + 7) / 8);
constexpr int kHelpLinesMax = 50;
constexpr int kGridColumns = 12;
constexpr int kGridRows = 6;

struct ProgramState {
  // The menu entry being run, 1 to 6 while an activity runs; the help hook may lower it.
  int currentMenuChoice = 0;
  // 1..3, set with the menu's star buttons.
  int difficultyLevel = 1;
  // The largest number the current exercise works with.
  int largestCount = 9;
  // The digits the numerals are drawn in (DigitSet of language/table.h),
  // the language's or 0-9; set with the language.
  int digitSet = 0;
  // The child's animal on the start screen, its place in settings.profiles
  // of the run; -1 while no start screen led to the menu.
  int currentProfile = -1;

  std::array<std::uint8_t, kLogoBufferSize> logoBuffer{};
  // "vis10.bmp" .. "vis40.bmp": smallPicture[0] is buffer 1.
  std::array<std::array<std::uint8_t, kSmallPictureBufferSize>, 4> smallPicture{};
  // The pictures of menu entries 3 to 6: menuPicture[0] is entry 3.
  std::array<std::array<std::uint8_t, kMenuPictureBufferSize>, 4> menuPicture{};

  // The start screen's pictures, loaded and placed one after the other.
  std::array<std::uint8_t, kAnimalPictureBufferSize> animalPicture{};

  std::array<std::string, kHelpLinesMax> helpLines{};
  int helpLineCount = 0;
  std::array<std::uint8_t, kHelpSaveBufferSize> helpSaveBuffer{};

  // Cell occupancy of the activities that place pictures on a grid: itemGrid[column][row].
  std::array<std::array<int, kGridRows>, kGridColumns> itemGrid{};
  // Per-kind counts of the placing game.
  std::array<int, 3> targetCounts{};
  std::array<int, 3> placedCounts{};
};

// The one instance.
extern ProgramState state;

// What the command line asked for: main sets it before StartUp, and
// ResetProgramState leaves it as it is.
extern Options commandLine;

// The settings in effect: main chooses them (ChooseSettings) before
// StartUp, and ResetProgramState leaves them as they are.
extern Settings settings;

// The settings each animal of settings.profiles plays with, in its order:
// main chooses them with the settings (ChooseProfileSettings), and
// ResetProgramState leaves them as they are.
extern std::vector<Settings> profileSettings;

// What choosing the settings found: each setting's origin and lock, the
// files looked for and the problems of each; main sets it with settings,
// and ResetProgramState leaves it as it is.
extern SettingsReport settingsReport;

// True when the school's file locks key: no control of the game changes it.
bool SettingLocked(const std::string& key);

// Gives every item its initial value again (start-up, and each test),
// English among them.
void ResetProgramState();

// The one way to change the language shown (CurrentLanguage of
// language/texts.h): its texts, its digits, its voice and how the voice
// says its numbers all follow it from here on. A language whose texts cannot
// be had leaves it as it is.
void SetLanguage(int language);
// The language to start in (ResolveLanguage, with the user's preferences
// from the platform), set. False, with English, when option (the --lang
// value) names no known language.
bool ChooseStartLanguage(const std::string& option);
