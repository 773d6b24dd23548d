// The SDL2 back-end: the game's window, keyboard, pointer, clock and stops on
// a Linux desktop. This file holds the one point that pumps events, presents
// and yields (Pump, Rest), the latency log, the clock and fatal stops; the
// window is in sdl_window.cpp, the present in sdl_present.cpp, input in
// sdl_events.cpp and tones in sdl_sound.cpp.
//
// LIMITATIONS: no text console to return to (closing the display closes the
// window); the pointer is drawn in the picture's pixels, so it scales with
// the picture; one finger of a touch screen acts as the left button, others are
// ignored; typed characters outside printable ASCII give nothing; frames are
// paced by the clock at the display's refresh rate, not locked to its vertical
// blank, so a fast change can tear.
//
// MOLO_LATENCY_LOG=FILE (off by default) writes every mouse button event and
// every present to FILE, for bench/compare:
//   frame MS                     the display frame presents are paced by
//   press|release STAMP BUTTON X Y TAKEN
//   present TICKS AT TOOK CHANGES RED GREEN BLUE
//   toggle full|window TOOK       Alt+Enter or F11, and how long the switch took
//   close -|unshown               the window closes, all that was drawn shown or not
//   waiting AT                    the program waits for input alone, all it drew
//                                 shown (once each time it comes to that)
// STAMP is SDL's timestamp of the event and TICKS SDL's clock when the present
// was done, both in SDL's whole milliseconds; TAKEN (when the event was taken
// from SDL), AT (when the present was done) and TOOK (how long it took) are
// milliseconds, to the microsecond, since the log was opened. CHANGES names
// what the present brought: p pixels drawn, c colours, m the mouse pointer,
// w the window; RED GREEN BLUE are colour 0's levels (0..63).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_shared.h"
#include "platform/sdl/sdl_sound.h"

namespace platform::sdl {

// A colour change met by a read of the clock is shown at the next pump, once
// the clock has been read: a timed wait then counts from when the present
// begins, not from when it ends, so each flash of a signal lasts as long as
// its wait, however long a present takes.
bool paletteHeld = false;
bool staleNoted = false;
std::FILE* latencyLog = nullptr;

}  // namespace platform::sdl

namespace {

using platform::picture::drawnSincePump;
using platform::picture::paletteChanged;
using namespace platform::sdl;

// The program rested (Rest) since the last pump: that pump need not yield.
bool restedSincePump = false;
// Input came in during a Rest, since the last pump.
bool inputSincePump = false;
// The last pump took input (or came after a Rest that did): the program
// reads it at its next poll, which may be of the other kind (a key taken at
// a pointer read, or a button at a key poll), so that poll's pump must not
// wait for more input first.
bool inputAtLastPump = false;
// Pumps in a row that found nothing new, and since when the picture has been
// out of date.
int quietPumps = 0;
Steady::time_point staleSince;
// Rest waits on the window system up to this close to its end and sleeps
// the rest: SDL counts that wait in whole milliseconds of its own clock and
// may run a millisecond over, and timed waits must end on time.
constexpr auto kRestMargin = std::chrono::milliseconds(2);
// Yielding when a pump finds nothing new: this long while the program reads
// the clock, so timed waits stay accurate to about a millisecond.
constexpr int kIdleSleepMs = 1;
// A program that polls for input without reading the clock for this long only
// waits for the child: its pumps wait for the next event, this long at most
// (a request to quit, which comes as a signal, is seen that late at worst).
constexpr auto kInputOnly = std::chrono::milliseconds(50);
constexpr int kEventWaitMs = 250;
Steady::time_point lastClockRead;
// Asking the window system for events costs a few system calls; a program
// that only reads the clock (a timed wait, an animation) asks no more often
// than this, which no one can notice.
constexpr auto kClockReadEventGap = std::chrono::milliseconds(10);
Steady::time_point lastEventTake;
// The latency log has said that the program waits for input alone, and
// nothing has happened since; the last pump that found something new.
bool waitingLogged = false;
Steady::time_point lastNews;

// The latency log's clock.
Uint64 logCounterBase = 0;
double logCounterPerMs = 1;

}  // namespace

namespace platform::sdl {

// --- Latency log ---------------------------------------------------------------

// OpenLatencyLog: opens MOLO_LATENCY_LOG's file, once.
void OpenLatencyLog() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  const char* path = std::getenv("MOLO_LATENCY_LOG");
  if (path == nullptr || *path == '\0') return;
  latencyLog = std::fopen(path, "w");
  if (latencyLog == nullptr) return;
  // A line at a time, so that a test can follow the log as the game runs.
  std::setvbuf(latencyLog, nullptr, _IOLBF, 0);
  logCounterPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  logCounterBase = SDL_GetPerformanceCounter();
}

// LogMs: milliseconds since the log was opened.
double LogMs() { return static_cast<double>(SDL_GetPerformanceCounter() - logCounterBase) / logCounterPerMs; }

void LogButton(const SDL_MouseButtonEvent& event) {
  if (latencyLog == nullptr) return;
  std::fprintf(latencyLog, "%s %u %d %d %d %.3f\n", event.type == SDL_MOUSEBUTTONDOWN ? "press" : "release",
               event.timestamp, event.button, event.x, event.y, LogMs());
}

}  // namespace platform::sdl

namespace platform {

// --- Pump and rest -----------------------------------------------------------

// Pump: takes every waiting event and presents when the picture is out of
// date and this display frame has not been shown yet. A palette change is
// shown in its frame slot before returning (at the next pump when the
// program reads the clock, see paletteHeld), so fades and flashes run at the
// display's pace. Other changes are shown once the program has come round to
// waiting (two pumps in a row with nothing new), so that what it draws in
// answer to a click shows in the same present as the pointer's change, or
// after a frame of changes for a program that never stops drawing. When
// there was nothing new it yields: until the frame slot (1 ms at most) while
// the program reads the clock or a present is due, and while it only polls
// for input, until the next event arrives (so an idle menu costs next to
// nothing). A pump right after a Rest does not yield again.
void Pump(PumpReason reason) {
  bool news = drawnSincePump || inputSincePump || inputAtLastPump;
  // Input that came during a Rest is read after this pump by one kind of
  // poll only: the next pump must not wait either.
  inputAtLastPump = inputSincePump;
  drawnSincePump = inputSincePump = false;
  bool rested = restedSincePump;
  restedSincePump = false;
  Steady::time_point now = Steady::now();
  if (reason == PumpReason::kClockRead) lastClockRead = now;
  if (window == nullptr) {
    if (!news && !rested) SDL_Delay(kIdleSleepMs);
    return;
  }
  if (openingLeft && presentedOnce) FinishOpening();
  SDL_Event event;
  if (reason == PumpReason::kInputPoll || now - lastEventTake >= kClockReadEventGap) {
    lastEventTake = now;
    while (SDL_PollEvent(&event)) {
      // The X events kiosk mode watches are no news to the program.
      if (event.type != SDL_SYSWMEVENT) news = inputAtLastPump = true;
      HandleEvent(event);
    }
  }
  // What the events (or X's errors) asked of the window.
  EndIfWindowLost();
  HoldKioskWindow();
  quietPumps = news ? 0 : quietPumps + 1;
  bool stale = PictureStale() || PointerStale();
  Steady::time_point slot = NextSlot();
  if (stale && !staleNoted) {
    staleNoted = true;
    staleSince = now;
  }
  if (paletteChanged) {
    if (Steady::now() < slot) std::this_thread::sleep_until(slot);
    if (reason == PumpReason::kClockRead && !paletteHeld) {
      paletteHeld = true;
      return;
    }
    PresentNow();
    return;
  }
  bool settled = quietPumps >= 2 || now - staleSince >= frameTime;
  if (stale && settled && Steady::now() >= slot) {
    PresentNow();
    return;
  }
  if (news || reason == PumpReason::kClockRead) {
    waitingLogged = false;
    lastNews = now;
  }
  if (news || (stale && !settled)) return;
  // A program that rested since the last pump has already waited for input.
  if (!stale && now - lastClockRead >= kInputOnly && !rested) {
    int waitMs = kEventWaitMs;
    // A kiosk hold put off by a moment is not put off until the next event.
    int holdMs = 0;
    if (KioskHoldWaiting(holdMs)) waitMs = std::min(waitMs, holdMs + 1);
    // The log says "waiting" once the program has polled for input alone,
    // with nothing new and nothing to show, for as long as kInputOnly.
    if (latencyLog != nullptr && !waitingLogged) {
      if (now - lastNews >= kInputOnly) {
        std::fprintf(latencyLog, "waiting %.3f\n", LogMs());
        waitingLogged = true;
      } else {
        waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(lastNews + kInputOnly - now).count()) + 1;
      }
    }
    if (SDL_WaitEventTimeout(&event, waitMs)) {
      HandleEvent(event);
      inputAtLastPump = true;
      waitingLogged = false;
      lastNews = Steady::now();
    }
  } else if (!rested) {
    Steady::time_point until = now + std::chrono::milliseconds(kIdleSleepMs);
    std::this_thread::sleep_until(stale ? std::min(until, slot) : until);
  }
}

// Rest: sleeps until the time is up, a picture waiting for its frame slot is
// due, or input arrives, whichever comes first. The window system is waited on
// in whole milliseconds, so a key or a click ends the rest at once; the last
// stretch before the end is slept without it, so the end is met closely.
void Rest(double seconds) {
  restedSincePump = true;
  if (seconds <= 0) return;
  Steady::time_point now = Steady::now();
  Steady::time_point until = now + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
  if (window == nullptr) {
    std::this_thread::sleep_until(until);
    return;
  }
  // The next pump finishes opening the display.
  if (openingLeft && presentedOnce) return;
  if (PictureStale() || PointerStale()) until = std::min(until, NextSlot());
  for (;;) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now() - kRestMargin).count();
    SDL_Event event;
    if (ms < 1 || !SDL_WaitEventTimeout(&event, static_cast<int>(ms))) break;
    HandleEvent(event);
    // An X event the kiosk watches only makes its hold due; the rest goes on.
    if (event.type != SDL_SYSWMEVENT) {
      inputSincePump = true;
      return;
    }
    int holdMs = 0;
    if (KioskHoldWaiting(holdMs)) return;
  }
  std::this_thread::sleep_until(until);
}

// --- Clock and stops ---------------------------------------------------------

double ClockSeconds() {
  using namespace std::chrono;
  // Local midnight moves only with the date and daylight saving time, so the
  // calendar is asked once per second, not at every read of a timed wait.
  static std::time_t lastSecond = -1;
  static double lastSinceMidnight = 0;
  system_clock::time_point now = system_clock::now();
  system_clock::time_point whole = floor<seconds>(now);
  std::time_t t = system_clock::to_time_t(whole);
  if (t != lastSecond) {
    std::tm local{};
    localtime_r(&t, &local);
    lastSecond = t;
    lastSinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  }
  return lastSinceMidnight + duration<double>(now - whole).count();
}

bool StartsAgainAfterEnd() { return false; }

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "";
  std::string folder = base;
  SDL_free(base);
  return folder;
}

// The files are on disk from the start.
bool WaitForLaterFiles() { return false; }

void FatalStop(const std::string& message) {
  sdl::CloseSound();
  SDL_Quit();
  window = nullptr;
  std::fprintf(stderr, "molo: %s\n", message.c_str());
  std::exit(1);
}

}  // namespace platform
