// A monkey that plays the whole program headless from start-up: random
// clicks, biased towards the buttons, cells and keys of the screen at hand,
// random keys, random difficulty, in and out of every menu entry, for a given
// seed and number of events, with any of the game's options (scanning, a
// language, settings). The same seed and options play the same game again.
//   monkey SEED EVENTS [OPTION]...   (run it in the folder that holds the data files)
// Under switch scanning most events are switch presses, each after a wait of
// up to three scan steps, as a child waiting for the highlight makes them.
// An event is one thing a child does: a click, a key, or, in the activities
// whose answers random clicks hardly ever find, one try at an answer (a number
// typed into the counting game, the lorry loaded with a guessed number, every
// matching row linked, the placing grid filled towards its counts), so that
// the right-answer signals, the go-on buttons and the next exercises are
// played too. A run fails on a fatal stop, on a sanitizer report (the process
// then ends at once), and on a hang: the program reads the clock for long
// without asking for input, runs on for a long virtual time without taking
// the next event, or stops running (and so its virtual clock stops).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "game/menu_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "settings/command_line.h"
#include "settings/layers.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/screen.h"

namespace {

// Virtual seconds the program may run between two events it takes: far
// longer than the longest animation a single event starts.
constexpr double kEventGapLimitSeconds = 600.0;
// Wall-clock seconds without a pump, and without an event taken, that mean
// the program hangs.
constexpr int kNoPumpLimitSeconds = 10;
constexpr int kNoEventLimitSeconds = 30;

// Thrown from the script source when the program took too long to ask for
// the next event.
struct EventGap {
  double seconds;
};

std::mt19937 dice;
long long eventsLeft = 0;
std::atomic<long long> eventsDone = 0;
// Events handed over while each menu entry's activity ran (index 0: the menu).
long long eventsIn[7] = {};
// Right and wrong answer signals heard while each entry's activity ran.
long long rightIn[7] = {}, wrongIn[7] = {};
std::size_t soundsSeen = 0;
double lastEventAt = 0;
double longestGap = 0;
// The next answer each activity tries, counted up until one is right.
int guessIn[7] = {};
unsigned runSeed = 0;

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

void QueueNamedKey(const char* name) {
  std::string key;
  headless::KeyByName(name, key);
  headless::QueueKey(key);
}

void QueueKeyPress() {
  static const char* const kNamed[] = {"F1", "Esc", "Enter", "Backspace", "Left", "Right",
                                       "Up", "F2", "Space", "Tab"};
  int roll = Roll(100);
  if (roll < 50)
    headless::QueueKey(std::string(1, static_cast<char>('0' + Roll(10))));
  else if (roll < 90)
    QueueNamedKey(kNamed[Roll(10)]);
  else
    headless::QueueKey(std::string(1, static_cast<char>(32 + Roll(95))));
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

// --- Tries at an answer, one per activity ------------------------------------

// The next guess for the entry, from 1 up to the largest answer and round again.
int NextGuess(int entry, int largest) {
  guessIn[entry] = guessIn[entry] % largest + 1;
  return guessIn[entry];
}

// Counting game: the field cleared, a number typed, Enter.
void QueueCountingTry(int entry) {
  constexpr int kLargestAnswer[] = {6, 9, 15};  // by difficulty level
  int guess = NextGuess(entry, kLargestAnswer[std::clamp(state.difficultyLevel, 1, 3) - 1]);
  QueueNamedKey("Backspace");
  headless::QueueText(std::to_string(guess));
  QueueNamedKey("Enter");
}

// Lorry: the bed emptied, loaded with a guessed number of tens and ones, checked.
void QueueLorryTry() {
  constexpr int kLargestTarget[] = {9, 19, 49};  // by difficulty level
  int guess = NextGuess(4, kLargestTarget[std::clamp(state.difficultyLevel, 1, 3) - 1]);
  headless::QueueClick(580, 300);  // empty
  for (int i = 0; i < guess / 10; ++i) headless::QueueClick(150, 38);  // the ten-carrier's head
  for (int i = 0; i < guess % 10; ++i) headless::QueueClick(250, 38);  // the one-carrier's head
  headless::QueueClick(580, 345);  // check
}

// Matching: each row linked with the numeral and the word beside it, then checked.
void QueueMatchingTry() {
  int rows = state.difficultyLevel <= 1 ? 5 : 8;
  for (int r = 1; r <= rows; ++r) {
    int y = 48 * r - 10;
    headless::QueueClick(320, y);  // select the row of dots
    headless::QueueClick(80, y);   // its numeral
    headless::QueueClick(550, y);  // its word
  }
  headless::QueueClick(200, 412);  // check
}

// Placing: one step towards the counts asked for, read from the game's
// counts and grid: a picture too many taken away, one more put down, or,
// with every count met, the check.
void QueuePlacingStep() {
  auto cellCentre = [](int column, int row) {
    headless::QueueClick(15 + 50 * column + 25, 15 + 50 * row + 25);
  };
  int kinds = std::clamp(state.difficultyLevel, 1, 3);
  for (int k = 1; k <= kinds; ++k) {
    if (state.placedCounts[k - 1] > state.targetCounts[k - 1]) {
      for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
          if (state.itemGrid[c][r] == k) return cellCentre(c, r);
    }
  }
  for (int k = 1; k <= kinds; ++k) {
    if (state.placedCounts[k - 1] < state.targetCounts[k - 1]) {
      headless::QueueClick(55 + 100 * (k - 1), 385);  // the kind's sample
      for (int tries = 0; tries < 100; ++tries) {
        int c = Roll(kGridColumns), r = Roll(kGridRows);
        if (state.itemGrid[c][r] == 0) return cellCentre(c, r);
      }
      return;
    }
  }
  headless::QueueClick(493, 412);  // check
}

// Clicks on the play field's own targets: grid cells, carriers.
bool QueueFieldClick(int entry) {
  if (entry == 3) {
    QueueClickAt(15 + 50 * Roll(kGridColumns) + 5 + Roll(40), 15 + 50 * Roll(kGridRows) + 5 + Roll(40));
    return true;
  }
  if (entry == 4) {
    QueueClickAt(Roll(2) ? 150 : 250, 30 + Roll(20));
    return true;
  }
  return false;
}

// In an activity: tries at an answer, its own targets, buttons, anywhere,
// keys, and now and then the way back.
void QueueActivityEvent(int entry) {
  // Percent of events that are tries, by entry (a matching try is 25 clicks).
  constexpr int kTryPercent[7] = {0, 20, 20, 25, 8, 0, 4};
  int roll = Roll(100);
  if (roll < kTryPercent[entry]) {
    if (entry <= 2) QueueCountingTry(entry);
    if (entry == 3) QueuePlacingStep();
    if (entry == 4) QueueLorryTry();
    if (entry == 6) QueueMatchingTry();
    return;
  }
  roll = Roll(100);
  int x, y;
  if (roll < 15 && QueueFieldClick(entry)) {
  } else if (roll < 55 && PointNearButton(x, y)) {
    QueueClickAt(x, y);
  } else if (roll < 80) {
    QueueClickAt(Roll(640), Roll(480));
  } else if (roll < 97) {
    QueueKeyPress();
  } else {
    headless::QueueClick(Roll(640), Roll(480), platform::kButtonRight);
  }
}

// Notes the answer signals heard since the last event, for the entry that ran.
void CountSignals(int entry) {
  // Each signal sounds three tones: 3000 Hz for a right answer, 100 Hz for a wrong one.
  const auto& sounds = headless::Sounds();
  for (; soundsSeen < sounds.size(); ++soundsSeen) {
    if (sounds[soundsSeen].hz == 3000) {
      ++rightIn[entry];
      guessIn[entry] = 0;  // a new exercise: guess from the start
    }
    if (sounds[soundsSeen].hz == 100) ++wrongIn[entry];
  }
}

// Under switch scanning: most events are a switch pressed after a wait (Space
// chooses; with two switches Space moves and Enter chooses). False for an
// event of another kind.
bool QueueSwitchEvent() {
  if (settings.scan == kScanOff || Roll(100) >= 70) return false;
  headless::QueueWait(Roll(static_cast<int>(settings.scanTime * 3000)) / 1000.0);
  QueueNamedKey(settings.scan == kScanStep && Roll(2) == 0 ? "Enter" : "Space");
  return true;
}

// The script source: called whenever the script is empty at an input poll.
void NextEvent() {
  if (eventsLeft <= 0) return;  // the script then runs out and the run ends
  double gap = headless::Now() - lastEventAt;
  if (gap < 0) gap += 86400.0;
  if (gap > kEventGapLimitSeconds) throw EventGap{gap};
  longestGap = std::max(longestGap, gap);
  lastEventAt = headless::Now();
  --eventsLeft;
  ++eventsDone;
  bool inActivity = HelpKeyHookArmed();
  int entry = inActivity && state.currentMenuChoice >= 1 && state.currentMenuChoice <= 6
                  ? state.currentMenuChoice
                  : 0;
  CountSignals(entry);
  ++eventsIn[entry];
  if (QueueSwitchEvent()) return;
  if (inActivity)
    QueueActivityEvent(entry);
  else
    QueueMenuEvent();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: monkey SEED EVENTS [OPTION]...\n");
    return 2;
  }
  runSeed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  eventsLeft = std::atoll(argv[2]);
  const long long asked = eventsLeft;
  dice.seed(runSeed);
  // The game's own options, over its defaults only: no settings file of
  // this machine changes the game played.
  const std::vector<std::string> words(argv + 3, argv + argc);
  std::string problem, options;
  for (const std::string& word : words) options += " " + word;
  if (!ParseOptions(words, commandLine, problem) ||
      !ChooseRunSettings(commandLine, SettingsPlaces{}, settings, profileSettings, settingsReport, problem)) {
    std::fprintf(stderr, "monkey: %s\n", problem.c_str());
    return 2;
  }
  std::printf("monkey: seed %u, %lld events (replay: monkey %u %lld%s)\n", runSeed, asked, runSeed, asked,
              options.c_str());
  std::fflush(stdout);

  // A program that stops pumping, or pumps on without taking an event, is
  // found by the clock on the wall.
  std::atomic<bool> finished = false;
  std::thread watchdog([&] {
    long long lastPumps = -1, lastEvents = -1;
    int noPump = 0, noEvent = 0;
    while (!finished) {
      for (int i = 0; i < 10 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      long long pumps = headless::PumpCount(), events = eventsDone;
      noPump = pumps == lastPumps ? noPump + 1 : 0;
      noEvent = events == lastEvents ? noEvent + 1 : 0;
      lastPumps = pumps;
      lastEvents = events;
      if (finished) break;
      if (noPump >= kNoPumpLimitSeconds || noEvent >= kNoEventLimitSeconds) {
        std::fprintf(stderr, "monkey: seed %u: FAILED: %s (after %lld events)\n", runSeed,
                     noPump >= kNoPumpLimitSeconds ? "the program stopped running, its clock stands still"
                                                   : "the program runs on but takes no input",
                     events);
        std::_Exit(3);
      }
    }
  });

  int status = 0;
  long long runs = 0;
  while (eventsLeft > 0 && status == 0) {
    ++runs;
    headless::Reset(Roll(86400));
    headless::SetScriptSource(NextEvent);
    soundsSeen = 0;
    lastEventAt = headless::Now();
    try {
      StartUp();
      RunMenuLoop();
      ShutDown();
    } catch (const headless::ScriptEnded&) {
    } catch (const headless::Stalled&) {
      std::fprintf(stderr, "monkey: seed %u: FAILED: no input asked for in %.0f s of play (after %lld events)\n",
                   runSeed, headless::kNoInputLimitSeconds, eventsDone.load());
      status = 1;
    } catch (const EventGap& gap) {
      std::fprintf(stderr, "monkey: seed %u: FAILED: %.0f s of play without taking input (after %lld events)\n",
                   runSeed, gap.seconds, eventsDone.load());
      status = 1;
    } catch (const headless::FatalError& fatal) {
      std::fprintf(stderr, "monkey: seed %u: FAILED: fatal stop: %s (after %lld events)\n", runSeed,
                   fatal.message.c_str(), eventsDone.load());
      status = 1;
    }
  }
  finished = true;
  watchdog.join();
  std::printf("monkey: %lld events over %lld runs of the program, %s\n", eventsDone.load(), runs,
              status == 0 ? "no fault" : "FAILED");
  std::printf("monkey: events in the menu %lld, in entries 1-6: %lld %lld %lld %lld %lld %lld\n",
              eventsIn[0], eventsIn[1], eventsIn[2], eventsIn[3], eventsIn[4], eventsIn[5], eventsIn[6]);
  std::printf("monkey: longest play between two events: %.1f s\n", longestGap);
  std::printf("monkey: right answers in entries 1-6: %lld %lld %lld %lld %lld %lld\n", rightIn[1] / 3,
              rightIn[2] / 3, rightIn[3] / 3, rightIn[4] / 3, rightIn[5] / 3, rightIn[6] / 3);
  std::printf("monkey: wrong answers in entries 1-6: %lld %lld %lld %lld %lld %lld\n", wrongIn[1] / 3,
              wrongIn[2] / 3, wrongIn[3] / 3, wrongIn[4] / 3, wrongIn[5] / 3, wrongIn[6] / 3);
  return status;
}
