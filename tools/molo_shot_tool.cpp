// Runs the whole program headless from a small input script and writes PNG
// screens where the script asks, so any screen can be looked at without a
// display. Run it in the folder that holds the data files.
//
//   molo-shot SCRIPT [OPTION]...   (SCRIPT - for standard input)
//
// The options are the game's (--set profiles=owl:teens, --preset calm, ...),
// over the settings files the game would read.
//
// Script lines ('#' starts a comment):
//   click X Y [left|right|middle|both]   press and release
//   press X Y [button]  /  release  /  move X Y
//   key NAME            one key: a name of platform/keys.h (F1..F10 Enter Esc
//                       Backspace Tab ShiftTab Space Up Down Left Right Home End
//                       PageUp PageDown Insert Delete), PgUp PgDn Ins Del, or
//                       one character
//   type TEXT           one key per character of TEXT
//   wait SECONDS        let virtual time pass
//   shot FILE.png       save the screen once the program waits for input
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/menu_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "settings/command_line.h"
#include "settings/layers.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

int ButtonByName(const std::string& name) {
  if (name == "right") return platform::kButtonRight;
  if (name == "middle") return platform::kButtonMiddle;
  if (name == "both") return platform::kButtonLeft | platform::kButtonRight;
  return platform::kButtonLeft;
}

// Reads the script into the headless queue; false with a message on a bad line.
bool QueueScript(std::istream& in) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    int x = 0, y = 0;
    std::string rest;
    bool ok = true;
    if (verb == "click" || verb == "press") {
      ok = static_cast<bool>(words >> x >> y);
      std::string button = "left";
      words >> button;
      if (verb == "click")
        headless::QueueClick(x, y, ButtonByName(button));
      else
        headless::QueuePress(x, y, ButtonByName(button));
    } else if (verb == "release") {
      headless::QueueRelease();
    } else if (verb == "move") {
      ok = static_cast<bool>(words >> x >> y);
      headless::QueueMove(x, y);
    } else if (verb == "key") {
      std::string key;
      ok = (words >> rest) && headless::KeyByName(rest, key);
      if (ok) headless::QueueKey(key);
    } else if (verb == "type") {
      std::getline(words >> std::ws, rest);
      headless::QueueText(rest);
    } else if (verb == "wait") {
      double seconds = 0;
      ok = static_cast<bool>(words >> seconds);
      headless::QueueWait(seconds);
    } else if (verb == "shot") {
      ok = static_cast<bool>(words >> rest);
      headless::QueueScreenshot(rest);
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "molo-shot: line %d cannot be read: %s\n", number, line.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: molo-shot SCRIPT [OPTION]... (SCRIPT - for standard input)\n");
    return 2;
  }
  std::string problem;
  const bool good = ParseOptions(std::vector<std::string>(argv + 2, argv + argc), commandLine, problem) &&
                    ChooseRunSettings(commandLine, UsualSettingsPlaces(), settings, profileSettings, settingsReport, problem);
  for (const std::string& line : settingsReport.problems) std::fprintf(stderr, "molo-shot: %s\n", line.c_str());
  if (!good) {
    std::fprintf(stderr, "molo-shot: %s\n", problem.c_str());
    return 2;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  if (std::string(argv[1]) != "-") {
    file.open(argv[1]);
    if (!file) {
      std::fprintf(stderr, "molo-shot: cannot open %s\n", argv[1]);
      return 2;
    }
    in = &file;
  }
  headless::Reset();
  if (!QueueScript(*in)) return 2;
  try {
    StartUp();
    RunMenuLoop();
    ShutDown();
    std::printf("molo-shot: the program ended normally\n");
  } catch (const headless::ScriptEnded&) {
    std::printf("molo-shot: script done, the program waits for input\n");
  } catch (const headless::FatalError& fatal) {
    std::fprintf(stderr, "%s\n", fatal.message.c_str());
    return 1;
  }
  return 0;
}
