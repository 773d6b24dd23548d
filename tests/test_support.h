// Helpers shared by the tests: a fresh headless machine with the program's
// palette, and a way to run code until its script is used up.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/menu_loop.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"
#include "toolkit/utf8.h"

// The tests see the program in English whatever the machine's locale says;
// the language tests set the variables they need themselves.
inline const bool kEnvironmentInEnglish = [] {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  setenv("LANG", "C", 1);
  return true;
}();

// A fresh machine as the program leaves it after start-up: screen open,
// colour 0 grey, colour 13 black, program-wide state at its initial values,
// pointer reset, help hook disarmed, chance seeded the same way every time.
inline void FreshScreen(double clockStart = 12 * 3600.0) {
  headless::Reset(clockStart);
  ResetProgramState();
  ArmHelpKeyHook(false);
  RegisterHelpKeyHook(nullptr);
  RegisterSettingsViewHook(nullptr);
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

// A script played one step at a time: headless::SetScriptSource(NextStep)
// hands each step over once the program waits for input with nothing unread,
// so a step can look at the screen the program waits on.
namespace script {
inline std::deque<std::function<void()>> steps;
inline void NextStep() {
  if (platform::input::KeysWaiting() || steps.empty()) return;
  std::function<void()> step = std::move(steps.front());
  steps.pop_front();
  step();
}
inline void Key(const std::string& key) {
  steps.push_back([key] { headless::QueueKey(key); });
}
}  // namespace script

// What a run of the whole program came to.
struct ProgramOutcome {
  bool ended = false;      // the program came to its normal end
  bool startedUp = false;  // the start-up was over
  std::string fatal;       // the fatal message, if it stopped on one
};

// Runs the whole program from start-up in the current folder, its input
// handed over by source one step at a time, until it ends, stops on a fatal
// message or the script runs out.
inline ProgramOutcome RunWholeProgram(void (*source)() = script::NextStep, bool mousePresent = true) {
  ProgramOutcome outcome;
  headless::Reset(12 * 3600.0, mousePresent);
  headless::SetScriptSource(source);
  try {
    StartUp();
    outcome.startedUp = true;
    RunMenuLoop();
    ShutDown();
    outcome.ended = true;
  } catch (const headless::FatalError& e) {
    outcome.fatal = e.message;
  } catch (const headless::ScriptEnded&) {
  }
  headless::SetScriptSource(nullptr);
  return outcome;
}

// How many tones of hz (0 for a beep) have sounded since the last Reset;
// only those ticks long when ticks is given.
inline int ToneCount(int hz, int ticks = -1) {
  int n = 0;
  for (const headless::Sound& sound : headless::Sounds()) n += sound.hz == hz && (ticks < 0 || sound.ticks == ticks);
  return n;
}

// The answer signals' flashes: the virtual times, from the from-th palette
// change on, at which colour 0 (the background) turned green or red.
inline std::vector<double> BackgroundFlashTimes(int red, int green, int blue, std::size_t from = 0) {
  const auto& changes = headless::PaletteChanges();
  std::vector<double> times;
  for (std::size_t i = from; i < changes.size(); ++i)
    if (changes[i].colour == 0 && changes[i].red == red && changes[i].green == green && changes[i].blue == blue)
      times.push_back(changes[i].at);
  return times;
}
inline std::vector<double> GreenFlashTimes(std::size_t from = 0) { return BackgroundFlashTimes(0, 63, 0, from); }
inline int GreenFlashes(std::size_t from = 0) { return static_cast<int>(GreenFlashTimes(from).size()); }
inline int RedFlashes(std::size_t from = 0) { return static_cast<int>(BackgroundFlashTimes(63, 0, 0, from).size()); }

// Where the program's data files live in the source tree.
inline std::string DataDir() { return std::string(MOLO_SOURCE_DIR) + "/data"; }

// Screens kept for a person to look at: saved once the test that kept
// them has failed, and forgotten when it passed.
namespace shots {
struct Kept {
  std::string path;
  std::vector<unsigned char> rgb;
};
inline std::vector<Kept> kept;
inline void SaveKept() {
  for (const Kept& shot : kept) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(shot.path).parent_path(), ignored);
    if (headless::SavePng(shot.path, shot.rgb)) std::fprintf(stderr, "screen saved: %s\n", shot.path.c_str());
  }
  kept.clear();
}
// The last screens only, until a check fails: a test that goes through
// every page of every language keeps what it showed just before, and
// saves every screen after.
constexpr std::size_t kKeptMost = 16;
inline void Keep(const std::string& path) {
  if (kept.size() == kKeptMost) kept.erase(kept.begin());
  kept.push_back({path, headless::ScreenRgb()});
  if (::testing::Test::HasFailure()) SaveKept();
}
class SaveOnFailure : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (test.result()->Failed()) SaveKept();
    kept.clear();
  }
};
// The scripts' screenshot steps are kept the same way.
inline const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SaveOnFailure);
  headless::SetScreenshotTaker(Keep);
  return true;
}();
}  // namespace shots

// The screen now, under /tmp/molo-shots, should the test fail.
inline void SaveShot(const std::string& name) { shots::Keep("/tmp/molo-shots/" + name + ".png"); }

// Every pixel of the screen, row by row, to compare a screen with a later one.
inline std::vector<int> ScreenPixels() {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(headless::Pixel(x, y));
  return pixels;
}

// Help lines that tell themselves apart by their length: line n is n marks.
inline std::string MarkedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += std::string(n, '#') + "\r\n";
  return text;
}

// How many cells of a text row, from column 16 on, hold ink of colour 13
// before the first that holds none: the length of a help line on the page.
inline int InkedCells(int row) {
  int cells = 0;
  for (int column = 16; column <= 80; ++column) {
    bool ink = false;
    for (int y = 16 * (row - 1); y < 16 * row; ++y)
      for (int x = 8 * (column - 1); x < 8 * column; ++x) ink |= headless::Pixel(x, y) == 13;
    if (!ink) break;
    ++cells;
  }
  return cells;
}

// True when the text cells from row, column on show text (UTF-8, a
// character a cell, a shaped text its cells) as the text printer draws it:
// its ink in colour, the rest of its cells colour 0. A character the font
// lacks never matches.
inline bool TextShown(int row, int column, const std::string& text, int colour) {
  if (!FindShapedText(text))
    for (std::size_t at = 0; at < text.size();)
      if (GlyphOf(NextCharacter(text, at)) == nullptr) return false;
  const int left = 8 * (column - 1), top = 16 * (row - 1), width = 8 * TextCells(text);
  std::vector<bool> ink(width * 16, false);
  ForEachInkPixel(text, [&](int x, int y) { ink[y * width + x] = true; });
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < width; ++x)
      if (headless::Pixel(left + x, top + y) != (ink[y * width + x] ? colour : 0)) return false;
  return true;
}
