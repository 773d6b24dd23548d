// What the SDL back-end's files share: the window and its pacing state, and
// the calls one file makes into another (present, window, events, the pump
// and the latency log). Nothing outside platform/sdl includes this.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>

#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {

using Steady = std::chrono::steady_clock;

// --- Window (sdl_window.cpp) --------------------------------------------------

extern SDL_Window* window;
extern bool fullScreen;
// The window itself needs showing again (moved, resized, uncovered).
extern bool windowChanged;
// Work left until the first picture is up (see FinishOpening).
extern bool openingLeft;
// An X window manager runs, so full screen is asked of it. SDL then waits
// up to 100 ms for the window to change, which without one it never does.
extern bool windowManager;

// One frame of the display the window is on, read again when it moves.
void ReadFrameTime();
// Full screen to a window and back (Alt+Enter, F11).
void ToggleFullScreen();
// The desktop asked the program to end; it ends cleanly at once.
[[noreturn]] void QuitNow();
// What can wait until the first picture is up.
void FinishOpening();
// The kiosk's hold where the display is not X11's (see HoldKioskWindow).
void HoldKioskWindowSdl();

// --- X11 (sdl_x11.cpp) ---------------------------------------------------------

// MOLO's own handlers for Xlib's errors, from the window's opening on; in
// kiosk mode, the root window watched for the window manager and the desktops.
void WatchX11();
// A window manager that follows the desktop standard runs (always true on
// displays other than X11's).
bool WindowManagerRuns();
// An X event SDL passed on (kiosk mode only): the hold is due when it tells
// of the window manager, the desktop or the window's state.
void NoteX11Event(const SDL_SysWMmsg& message);
// The kiosk's hold is due at the next chance (a window event, the opening).
void WantKioskHold();
// A hold is due: in ms milliseconds at the soonest.
bool KioskHoldWaiting(int& ms);
// Kiosk mode: when due, the window is put back mapped, full screen, on every
// desktop, above the others, active and with the keyboard, by requests that
// never wait for the window manager's answer.
void HoldKioskWindow();
// The window was destroyed by another client: the game ends (EndDisplayLost).
void EndIfWindowLost();
// "molo: the display was lost", the voice ended, exit status 1.
[[noreturn]] void EndDisplayLost();

// --- Present (sdl_present.cpp) -------------------------------------------------

// Pacing: presents at most once per display frame.
extern Steady::duration frameTime;
// The last present that brought a new picture, and the last of any kind.
extern Steady::time_point lastPresent;
extern Steady::time_point lastPointerPresent;
extern bool presentedOnce;
// The window's surface as last fitted; null makes the next present refit.
extern SDL_Surface* fittedSurface;

// The largest 4:3 area that fits in width by height, centred.
SDL_Rect PictureArea(int width, int height);
// The pointer has been shown, hidden or moved while shown.
bool PointerStale();
// The picture itself is out of date, not just the pointer.
bool PictureStale();
// The earliest time for the present that is waiting.
Steady::time_point NextSlot();
// A present, and the pacing that goes with it.
void PresentNow();

// --- Events (sdl_events.cpp) ---------------------------------------------------

extern Typing typing;
// The finger that acts as the left button, while one is down.
extern bool fingerDown;

void HandleEvent(const SDL_Event& event);

// --- Pump (sdl_platform.cpp) ---------------------------------------------------

// Set by a present: the pump's record of a picture going stale starts again,
// and a held colour change has been shown.
extern bool staleNoted;
extern bool paletteHeld;

// --- Latency log (sdl_platform.cpp) ---------------------------------------------

// The log (MOLO_LATENCY_LOG), or nullptr.
extern std::FILE* latencyLog;
// Opens MOLO_LATENCY_LOG's file, once.
void OpenLatencyLog();
// Milliseconds since the log was opened.
double LogMs();
void LogButton(const SDL_MouseButtonEvent& event);

}  // namespace platform::sdl
