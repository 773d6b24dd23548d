// A monkey that plays the whole program headless: random clicks, biased
// towards the buttons and play fields of the screen at hand, random keys,
// in and out of every menu entry, for a given seed and number of events. It
// fails on a crash (the sanitizers report those), on a program that stops
// asking for input, and on one that stops running at all.
//   monkey SEED EVENTS     (run it in the folder that holds the data files)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/screen.h"

namespace {

std::mt19937 dice;
long long eventsLeft = 0;
long long eventsDone = 0;
// Events handed over while each menu entry's activity ran (index 0: the menu).
long long eventsIn[7] = {};
unsigned seed = 0;

int Roll(int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); }

// Picks a point near a framed button: buttons carry a yellow (colour 14)
// outline, so a point a little inside such a pixel is likely on one.
bool PointNearButton(int& x, int& y) {
  for (int tries = 0; tries < 200; ++tries) {
    int px = Roll(platform::kScreenWidth), py = Roll(platform::kScreenHeight);
    if (headless::Pixel(px, py) != 14) continue;
    x = std::clamp(px + Roll(41) - 20, 0, platform::kScreenWidth - 1);
    y = std::clamp(py + Roll(41) - 20, 0, platform::kScreenHeight - 1);
    return true;
  }
  return false;
}

void QueueClickAt(int x, int y) {
  int roll = Roll(100);
  int buttons = roll < 94 ? platform::kButtonLeft
              : roll < 98 ? platform::kButtonRight
                          : platform::kButtonMiddle;
  headless::QueuePress(x, y, buttons);
  // Sometimes the button is held a while, sometimes let go at once.
  if (Roll(4) == 0) headless::QueueWait(Roll(300) / 1000.0);
  headless::QueueRelease();
}

void QueueKeyPress() {
  static const char* const kNamed[] = {"F1", "Esc", "Enter", "Backspace", "Left", "Right",
                                       "Up", "F2", "Space", "Tab"};
  std::string key;
  int roll = Roll(100);
  if (roll < 50)
    key = std::string(1, static_cast<char>('0' + Roll(10)));
  else if (roll < 90)
    headless::KeyByName(kNamed[Roll(10)], key);
  else
    key = std::string(1, static_cast<char>(32 + Roll(95)));
  headless::QueueKey(key);
}

// In the menu: mostly the six pictures and the star buttons, rarely the way out.
void QueueMenuEvent() {
  int roll = Roll(100);
  if (roll < 55) {
    int entry = Roll(6);
    headless::QueueClick(140 + 120 * (entry % 3) + 10 + Roll(80), (entry < 3 ? 70 : 190) + 10 + Roll(80));
  } else if (roll < 80) {
    headless::QueueClick(62 + 72 * Roll(3), 405);
  } else if (roll < 99) {
    // Keys in the menu are mostly digits; Enter and Esc come now and then.
    if (Roll(3) == 0)
      QueueKeyPress();
    else
      headless::QueueKey(std::string(1, static_cast<char>('1' + Roll(6))));
  } else {
    headless::QueueClick(Roll(640), Roll(480), platform::kButtonRight);
  }
}

// In an activity: buttons, anywhere, keys, and now and then the way back.
void QueueActivityEvent() {
  int roll = Roll(100);
  int x, y;
  if (roll < 45 && PointNearButton(x, y)) {
    QueueClickAt(x, y);
  } else if (roll < 80) {
    QueueClickAt(Roll(640), Roll(480));
  } else if (roll < 97) {
    QueueKeyPress();
  } else {
    headless::QueueClick(Roll(640), Roll(480), platform::kButtonRight);
  }
}

// The script source: called whenever the script is empty at an input poll.
void NextEvent() {
  if (eventsLeft <= 0) return;  // the script then runs out and the run ends
  --eventsLeft;
  ++eventsDone;
  bool inActivity = HelpKeyHookArmed();
  ++eventsIn[inActivity && state.currentMenuChoice >= 1 && state.currentMenuChoice <= 6
                 ? state.currentMenuChoice
                 : 0];
  if (inActivity)
    QueueActivityEvent();
  else
    QueueMenuEvent();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: monkey SEED EVENTS\n");
    return 2;
  }
  seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  eventsLeft = std::atoll(argv[2]);
  dice.seed(seed);
  std::printf("monkey: seed %u, %lld events\n", seed, eventsLeft);
  std::fflush(stdout);

  // A program that stops pumping at all is found by the clock on the wall.
  std::atomic<bool> finished = false;
  std::thread watchdog([&] {
    long long last = -1;
    while (!finished) {
      for (int i = 0; i < 100 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      long long now = headless::PumpCount();
      if (!finished && now == last) {
        std::fprintf(stderr, "monkey: seed %u: the program stopped running (no pump for 10 s)\n", seed);
        std::_Exit(3);
      }
      last = now;
    }
  });

  int status = 0;
  long long runs = 0;
  while (eventsLeft > 0 && status == 0) {
    ++runs;
    headless::Reset(Roll(86400));
    headless::SetScriptSource(NextEvent);
    try {
      StartUp();
      RunMenuLoop();
      ShutDown();
    } catch (const headless::ScriptEnded&) {
    } catch (const headless::Stalled&) {
      std::fprintf(stderr, "monkey: seed %u: no input asked for in %.0f s of play (after %lld events)\n",
                   seed, headless::kNoInputLimitSeconds, eventsDone);
      status = 1;
    } catch (const headless::FatalError& fatal) {
      std::fprintf(stderr, "monkey: seed %u: fatal stop: %s (after %lld events)\n", seed,
                   fatal.message.c_str(), eventsDone);
      status = 1;
    }
  }
  finished = true;
  watchdog.join();
  std::printf("monkey: %lld events over %lld runs of the program, %s\n", eventsDone, runs,
              status == 0 ? "no fault" : "FAILED");
  std::printf("monkey: events in the menu %lld, in entries 1-6: %lld %lld %lld %lld %lld %lld\n",
              eventsIn[0], eventsIn[1], eventsIn[2], eventsIn[3], eventsIn[4], eventsIn[5], eventsIn[6]);
  return status;
}
