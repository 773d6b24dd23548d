// How closely switch scanning keeps its time on the desktop build, for
// bench/idle.sh: a row of targets scanned every 0.5 s for 30 steps; prints
// how late each step came after its due time (the first target's hold is
// one and a half times as long) and how many came within one display frame.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/targets.h"

int main() {
  constexpr double kStep = 0.5;
  constexpr int kSteps = 30;
  constexpr double kFrame = 1.0 / 60;
  OpenScreen();
  ResetPointer();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  const Target kRow[] = {
      {100, 200, 160, 260, 1, kSayNothing, 0, 0},
      {250, 200, 310, 260, 2, kSayNothing, 0, 0},
      {400, 200, 460, 260, 3, kSayNothing, 0, 0},
  };
  // Ten rounds of three without a press would rest after three: this many
  // targets keep it going for the whole run.
  std::vector<Target> targets;
  for (int i = 0; i < kSteps; ++i) targets.push_back(kRow[i % 3]);
  SetScanning({.mode = kScanAuto, .seconds = kStep});
  std::vector<double> late;
  {
    ShownTargets shown(TargetScreen{targets});
    const double start = Clock();
    int last = FocusedTarget();
    while (static_cast<int>(late.size()) < kSteps - 1) {
      int left, middle, right, x, y;
      ReadPointer(left, middle, right, x, y);
      if (FocusedTarget() == last) continue;
      last = FocusedTarget();
      const double due = start + kStep * 1.5 + kStep * static_cast<double>(late.size());
      late.push_back(Clock() - due);
    }
  }
  CloseScreen();
  std::sort(late.begin(), late.end());
  const long within = std::count_if(late.begin(), late.end(), [&](double l) { return l >= -0.001 && l <= kFrame; });
  std::printf("scan steps: %zu of %.1f s, late by %.1f ms at the median, %.1f ms at most; %ld within one frame (%.1f ms)\n",
              late.size(), kStep, 1000 * late[late.size() / 2], 1000 * late.back(), within, 1000 * kFrame);
  return 0;
}
