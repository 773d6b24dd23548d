// The headless back-end: the platform services over an in-memory framebuffer,
// for tests and tools. Deterministic: a virtual clock, scripted input, a log
// of tones and of what was said, screens saved as PNG.
//
// LIMITATIONS: nothing is shown and nothing sounds; the pointer is never drawn
// into the framebuffer.
//
// Time: every pump (each key poll, pointer read or clock read) advances the
// virtual clock by one millisecond, so a 3-second wait costs 3,000 pumps.
// Input: scripted events are handed over one at a time, only once the program
// has been polling for input (keys or pointer) for kSettlePolls pumps in a
// row with no clock read between them, i.e. once it sits in an input loop.
// A press then reaches the program like a child's click would, and keys are
// never thrown away by a "discard earlier keys" step by accident.
// A script that runs out: once it is empty and the program has polled for
// input for kIdleLimitSeconds of virtual time, the run ends by throwing
// ScriptEnded. Tests use that as "the script is done, now look".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace headless {

constexpr int kSettlePolls = 20;
constexpr double kIdleLimitSeconds = 30.0;

// Thrown when the script is used up and the program still waits for input.
struct ScriptEnded {
  double at;  // virtual clock at the end
};
// Thrown when the program has read the clock for kNoInputLimitSeconds of
// virtual time without once asking for input: it is stuck in a timed loop.
constexpr double kNoInputLimitSeconds = 300.0;
struct Stalled {
  double at;
};
// Thrown instead of ending the process when the program stops on a fatal error.
struct FatalError {
  std::string message;
};

// Starts afresh: display closed, VGA palette, no input, empty logs, pointer
// reset, kiosk mode off, clock at clockStart seconds since midnight (noon by default), mouse
// present or not (without one, the pointer never reports a button).
void Reset(double clockStart = 12 * 3600.0, bool mousePresent = true);

// --- Script -----------------------------------------------------------------
// Each call appends one step. Buttons are platform::kButtonLeft etc.
void QueueKey(const std::string& key);        // one key as PollKey gives it
void QueueText(const std::string& text);      // one key per character
void QueuePress(int x, int y, int buttons = 1);
void QueueRelease();
void QueueMove(int x, int y);
void QueueClick(int x, int y, int buttons = 1);  // press, then release
// Ctrl+Alt+Q as the desktop back-end takes it: a leave request, in kiosk mode.
void QueueLeaveRequest();
// A tap at a virtual time (seconds since midnight): the press at that time
// and its release hold seconds later, each handed over at the first pump
// from then on, whatever the program is doing (an animation's clock reads
// too), as a child's taps come. Taps in time order; they are not steps of
// the script above and do not wait for it.
constexpr double kTapSeconds = 0.05;
void QueueTapAt(double at, int x, int y, int buttons = 1, double hold = kTapSeconds);
// A key at a virtual time, handed over as the taps are (among them in time
// order), and let go hold seconds later (a switch's press; its release counts).
void QueueKeyAt(double at, const std::string& key, double hold = kTapSeconds);
// Lets the given virtual seconds pass (the program keeps running) before the next step.
void QueueWait(double seconds);
// Saves the screen as PNG when the script reaches this step (or hands it
// to the screenshot taker, when one is set).
void QueueScreenshot(const std::string& path);
// What a script's screenshot step does with the screen instead of saving it
// at once (a test that keeps it, to save it only should it fail); nullptr
// to save it. Reset keeps it.
void SetScreenshotTaker(void (*take)(const std::string& path));
bool ScriptIsEmpty();
// Called at every clock read (every timed wait makes them), for a test
// that looks at the screen during a signal or an animation; nullptr for
// none. Reset clears it.
void SetClockWatch(void (*watch)());
// Called at an input poll whenever the script is empty, to queue more steps
// (a generator of random play); nullptr for none.
void SetScriptSource(void (*refill)());
// Named keys for scripts: the names of kNamedKeys (platform/keys.h), "F1"
// to "F10", "Enter", "Esc", "Up", "PageUp" and so on, and "PgUp", "PgDn",
// "Ins" and "Del" for short; a single character is that key. Returns false
// for an unknown name of more than one character.
bool KeyByName(const std::string& name, std::string& key);

// --- What happened ----------------------------------------------------------
struct Sound {
  double at;   // virtual clock when it was asked for
  int hz;      // 0 for a beep, -1 for the scanning's tick
  int ticks;
};
const std::vector<Sound>& Sounds();
void ClearSounds();

struct Speech {
  double at;             // virtual clock when it was asked for
  std::string text;      // what is said; empty for a stop
  std::string language;  // the speech language at that moment
};
// Every Say and StopSpeaking since Reset, in order.
const std::vector<Speech>& Speeches();
void ClearSpeeches();
// What PageParameters gives from now on (nothing after Reset), as a page
// address's query would.
void SetPageParameters(const std::vector<std::pair<std::string, std::string>>& parameters);
// How much virtual time each Say and StopSpeaking takes from now on (0
// after Reset): a speech engine that is slow to take a text or to stop.
void SetSpeechCallTime(double seconds);

struct PaletteChange {
  double at;
  int colour, red, green, blue;
};
// Every palette change since Reset, in order.
const std::vector<PaletteChange>& PaletteChanges();

double Now();            // the virtual clock, seconds since midnight
// The longest platform::Rest asked for since Reset or ClearRests: how long
// the real machine might have slept there (the virtual clock never does).
double LongestRest();
void ClearRests();
long long PumpCount();   // pumps since Reset
int Pixel(int x, int y);  // colour number, or -1 off the screen

// The screen in its current palette, the overlay over it, as RGB bytes row by row.
std::vector<unsigned char> ScreenRgb();
// Saves the screen in its current palette as an RGB PNG, or RGB bytes
// ScreenRgb gave; false on failure.
bool SavePng(const std::string& path);
bool SavePng(const std::string& path, const std::vector<unsigned char>& rgb);

}  // namespace headless
