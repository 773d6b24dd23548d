// A stand-in for the game's busy loops, for bench/web.sh in the browser: a
// draw-and-poll loop of 200 steps (an animation that also watches the keys)
// timed from start to end, then timed waits (a pause between steps) to sit
// in while the benchmark measures idle CPU. Reports on standard output.
#include <chrono>
#include <cstdio>

#include "toolkit/screen.h"

int main() {
  using Steady = std::chrono::steady_clock;
  OpenScreen();
  SetPaletteEntry(0, 42, 42, 42);
  Steady::time_point start = Steady::now();
  for (int step = 0; step < 200; ++step) {
    FillBox(step * 3, 200, step * 3 + 39, 280, 1 + step % 15);
    PollKey();
  }
  double ms = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
  std::printf("draw-and-poll: 200 steps in %.0f ms\n", ms);
  std::fflush(stdout);
  for (;;) WaitSeconds(0.5);
}
