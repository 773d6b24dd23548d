// Presses and seconds per answer with one switch, on the headless clock:
// each activity played by a child who presses 0.6 s after the scan reaches
// what they want (the row that holds it first), at a scan time of 2 s; and
// the menu, from its coming to the choice of each entry and of the exit.
//
//   switch-play [DATA_DIR]      (the data folder, data/ of the sources by default)
//
// An answer runs from the end of the signal before it (or the go-on press,
// or the activity's start) to the start of its own right-answer signal;
// its presses are those made in that time. Counting and lorry at level 1,
// five answers; placing at level 3, three grids; ball drop at level 1, two
// sets of four balls, each ball an answer; matching at level 1, two
// exercises. The virtual clock makes the figures exact and the same on
// every machine. This is a benchmark, not a test: it prints and exits 0.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/marks.h"
#include "toolkit/screen.h"
#include "toolkit/targets.h"

namespace {

constexpr double kScanTime = 2.0;
constexpr double kReaction = 0.6;

// What the child goes for: the target it wants, and whether the scan's
// focus on a row or group holds it.
struct Aim {
  std::function<bool(const Target&)> wanted;
  std::function<bool(const Target& rowFirst, int x1, int y1, int x2, int y2)> inRow;
};

Aim At(int x, int y) {
  return {[=](const Target& t) { return t.x1 <= x && x <= t.x2 && t.y1 <= y && y <= t.y2; },
          [=](const Target&, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }};
}
// A target of a column (its left edge) showing a number, in the scanning's row of that column.
Aim NumberIn(int left, int number, int row) {
  return {[=](const Target& t) { return t.x1 == left && t.number == number; },
          [=](const Target& first, int, int, int, int) { return first.row == row; }};
}

std::deque<std::function<void()>> steps;
std::vector<double> presses;

void Press() {
  headless::QueueWait(kReaction);
  headless::QueueKey(" ");
  presses.push_back(headless::Now() + kReaction);
}

// Looks every 10 ms whether the scan is on the aim, or on a row holding it.
void Seek(const Aim& aim, int tries) {
  Target t{};
  bool onRow = false;
  const bool shown = FocusShown() && FocusedTargetRow(t, onRow);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  FocusFrameBox(x1, y1, x2, y2);
  if (shown && (onRow ? aim.inRow(t, x1, y1, x2, y2) : aim.wanted(t))) {
    if (onRow) steps.push_front([aim] { Seek(aim, 0); });
    Press();
    return;
  }
  headless::QueueWait(0.01);
  if (tries < 3000) steps.push_front([aim, tries] { Seek(aim, tries + 1); });
}

void Go(const Aim& aim) {
  steps.push_back([aim] { Seek(aim, 0); });
}

void NextStep() {
  if (platform::input::KeysWaiting() || steps.empty()) return;
  std::function<void()> step = std::move(steps.front());
  steps.pop_front();
  step();
}

// Plays an activity while plan has steps to give; plan is asked again
// whenever the steps run out, with the number of answers so far.
void Play(int choice, int level, void (*run)(), const std::function<bool(int answers)>& plan) {
  headless::Reset();
  settings = Settings{};
  settings.scan = kScanAuto;
  settings.scanTime = kScanTime;
  ResetProgramState();
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  SeedRandom(1.0);
  state.difficultyLevel = level;
  state.currentMenuChoice = choice;
  steps.clear();
  presses.clear();
  static std::function<bool(int)> planned;
  static bool looked;
  planned = plan;
  looked = false;
  headless::SetScriptSource([] {
    if (steps.empty() && headless::ScriptIsEmpty()) {
      // The screen a press has just chosen (the go-on button's) gives way
      // to the next within a few virtual milliseconds: the plan looks then.
      if (!looked) {
        looked = true;
        headless::QueueWait(0.05);
        return;
      }
      looked = false;
      // A right answer's signal starts with a green flash; four flashes each.
      int green = 0;
      for (const auto& change : headless::PaletteChanges())
        green += change.colour == 0 && change.green == 63 && change.red == 0;
      if (!planned(green / 4)) {
        looked = true;
        return;
      }
    }
    NextStep();
  });
  try {
    run();
  } catch (const headless::ScriptEnded&) {
  }
  headless::SetScriptSource(nullptr);
}

// The answers of the last play: presses and seconds each, from the end of
// the one before (its signal of 2.2 s, or the go-on press) to the start of
// its own signal.
struct Figures {
  double presses = 0, seconds = 0;
  int answers = 0;
};
Figures Answers(double start) {
  std::vector<double> signals;
  int green = 0;
  for (const auto& change : headless::PaletteChanges())
    if (change.colour == 0 && change.green == 63 && change.red == 0 && green++ % 4 == 0) signals.push_back(change.at);
  Figures f;
  double from = start;
  std::size_t p = 0;
  for (double at : signals) {
    int n = 0;
    for (; p < presses.size() && presses[p] <= at + 1e-6; ++p) ++n;
    f.presses += n;
    f.seconds += at - from;
    ++f.answers;
    from = at + 2.2;
    // A go-on press after the signal starts the next answer.
    if (p < presses.size() && presses[p] > from && presses[p] < from + 8) {
      from = presses[p];
      ++p;
    }
  }
  if (f.answers > 0) {
    f.presses /= f.answers;
    f.seconds /= f.answers;
  }
  return f;
}

void Print(const char* name, const Figures& f) {
  std::printf("%-28s %5.1f presses %7.1f s  (%d answers)\n", name, f.presses, f.seconds, f.answers);
}

int CountOnGrid() {
  int n = 0;
  for (const auto& column : state.itemGrid)
    for (int cell : column) n += cell != 0;
  return n;
}

int LastNumberSaid() {
  for (auto it = headless::Speeches().rbegin(); it != headless::Speeches().rend(); ++it)
    if (!it->text.empty() && it->text.find_first_not_of("0123456789") == std::string::npos) return std::stoi(it->text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = argc > 1 ? argv[1] : std::string(MOLO_SOURCE_DIR) + "/data";
  if (chdir(data.c_str()) != 0) {
    std::perror(data.c_str());
    return 1;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("one switch, scan time %.1f s, a press %.1f s after the scan reaches the aim\n", kScanTime, kReaction);
  const double start = 12 * 3600.0;

  // Counting (dots), level 1: the count's key, check, go on.
  Play(2, 1, RunCountingGame, [](int answers) {
    if (answers >= 5) return false;
    const int n = CountOnGrid();
    Go(At(266 + 35 * n + 15, 362));
    Go(At(266 + 89 * 2 + 40, 347 + 57));
    Go(At(560, 380));
    return true;
  });
  Print("counting, level 1", Answers(start));

  // Placing, level 3: each kind's pictures in the cells one after another,
  // each kind's sample chosen before its pictures; check, go on.
  Play(3, 3, RunPlacingGame, [](int answers) {
    if (answers >= 3) return false;
    int cell = 0;
    for (int k = 0; k < 3; ++k) {
      if (k > 0) Go(At(55 + 100 * k, 385));
      for (int i = 0; i < state.targetCounts[k]; ++i, ++cell)
        Go(At(15 + 50 * (cell % 12) + 25, 15 + 50 * (cell / 12) + 25));
    }
    Go(At(490, 412));
    Go(At(560, 370));
    return true;
  });
  Print("placing, level 3", Answers(start));

  // The lorry, level 1: the number said in ones; check, go on.
  Play(4, 1, RunLorryGame, [](int answers) {
    if (answers >= 5) return false;
    for (int i = 0; i < LastNumberSaid(); ++i) Go(At(250, 38));
    Go(At(580, 347));
    Go(At(570, 370));
    return true;
  });
  Print("lorry, level 1", Answers(start));

  // The ball drop, level 1: each ball from cup 1 right to its own, dropped;
  // after four balls, go on.
  Play(5, 1, RunBallDrop, [](int answers) {
    if (answers >= 8) return false;
    if (answers > 0 && answers % 4 == 0 && headless::Pixel(560 - 12, 370) == 10) {
      Go(At(560, 370));
      return true;
    }
    const int digit = LastNumberSaid();
    for (int p = 1; p < digit; ++p) Go(At(550, 225));
    Go(At(320, 395));
    return true;
  });
  Print("ball drop, level 1 (a ball)", Answers(start));

  // Matching, level 1: each row's quantity, its numeral and its word; check, go on.
  Play(6, 1, RunMatchingGame, [](int answers) {
    if (answers >= 2) return false;
    for (int r = 1; r <= 5; ++r) {
      Go(NumberIn(270, r, 2));
      Go(NumberIn(30, r, 1));
      Go(NumberIn(510, r, 3));
    }
    Go(At(200, 412));
    Go(At(200, 400));
    return true;
  });
  Print("matching, level 1", Answers(start));

  // The menu: from its coming to each entry chosen, and to the exit button.
  std::printf("%-28s", "menu, entry 1..6 and exit");
  double total = 0;
  int totalPresses = 0;
  for (int entry = 1; entry <= 7; ++entry) {
    headless::Reset();
    settings = Settings{};
    settings.scan = kScanAuto;
    settings.scanTime = kScanTime;
    ResetProgramState();
    OpenScreen();
    steps.clear();
    presses.clear();
    const int x = entry <= 6 ? 140 + 120 * ((entry - 1) % 3) + 50 : 560;
    const int y = entry <= 6 ? (entry <= 3 ? 70 : 190) + 50 : 407;
    Go(At(x, y));
    headless::SetScriptSource(NextStep);
    int choice = 6;
    double shown = headless::Now();
    try {
      ShowPictureMenu(choice);
    } catch (const headless::ScriptEnded&) {
    }
    headless::SetScriptSource(nullptr);
    const double took = (presses.empty() ? shown : presses.back()) - shown;
    total += took;
    totalPresses += static_cast<int>(presses.size());
    std::printf(" %.1f", took);
  }
  std::printf(" s; %.1f presses, %.1f s on average\n", totalPresses / 7.0, total / 7);
  return 0;
}
