// The SDL back-end's window: opening and closing it, full screen and back,
// the display's frame time and the end the desktop asks for. What is X11's
// own (errors, the window manager, the kiosk's hold) is in sdl_x11.cpp.
//
// Without SDL_VIDEODRIVER, only a driver that shows something will do: SDL
// would otherwise fall back to its offscreen driver and run invisibly.
//
// The picture opens full screen at the desktop's resolution, or in a window
// when the command line asks for one (kDisplayWindow) or, as usual,
// MOLO_WINDOWED=1 is in the environment (handy while developing). Alt+Enter
// and F11 switch between the two and never reach the program. Without a
// window manager, full screen is a frameless window over the display, which
// looks the same and switches without waiting for an answer that never comes.
#include <SDL.h>
#include <sys/prctl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/input.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_shared.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_stderr.h"
#include "platform/vga_palette.h"

namespace platform::sdl {

SDL_Window* window = nullptr;
bool fullScreen = true;
bool windowChanged = false;
bool openingLeft = false;
bool windowManager = true;

}  // namespace platform::sdl

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::picture::palette;
using platform::picture::pixels;
using platform::picture::pixelsChanged;
using namespace platform::sdl;

// How OpenDisplay shows the picture (platform::ChooseDisplayMode).
int displayMode = platform::kDisplayAsUsual;

// Drivers that show nothing: SDL's last resorts.
bool Invisible(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

// OpenVideo: SDL's video with the driver SDL_VIDEODRIVER names, else with
// the first that shows something; false with SDL's reasons for each driver
// tried. The libraries' own complaints (Wayland's, with no session) go to
// /dev/null meanwhile, as SDL's reason says it.
bool OpenVideo(std::string& why) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    return false;
  }
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int saved = null >= 0 ? RedirectStandardError(null) : -1;
  if (null >= 0) close(null);
  bool opened = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers() && !opened; ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || Invisible(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!opened) why += std::string(why.empty() ? "" : "; ") + SDL_GetError();
  }
  RestoreStandardError(saved);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!opened && why.empty()) why = "no video driver";
  if (!opened && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    why += " (DISPLAY is not set)";
  return opened;
}

// WindowScale: twice the picture's size where that fits on the display, else once.
int WindowScale(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  return usable.w >= 2 * kScreenWidth && usable.h >= 2 * kScreenHeight ? 2 : 1;
}

// CoverDisplay: the window over the whole display before it goes full screen.
// A desktop's window manager does that itself; without one (a bare X session
// that runs only the game) the window would otherwise keep its old size.
void CoverDisplay(int display) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
}

}  // namespace

namespace platform::sdl {

// ReadFrameTime: one frame of the display the window is on; 60 Hz when the
// display does not say.
void ReadFrameTime() {
  SDL_DisplayMode mode{};
  int hz = 60;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  frameTime = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / hz));
  if (latencyLog != nullptr) std::fprintf(latencyLog, "frame %.3f\n", 1000.0 / hz);
}

// ToggleFullScreen: full screen to a window and back (Alt+Enter, F11).
void ToggleFullScreen() {
  double started = latencyLog != nullptr ? LogMs() : 0;
  if (fullScreen) {
    if (windowManager) SDL_SetWindowFullscreen(window, 0);
    // A full-screen start opens without a frame (see OpenDisplay).
    SDL_SetWindowBordered(window, SDL_TRUE);
    int display = SDL_GetWindowDisplayIndex(window);
    int scale = WindowScale(display);
    SDL_SetWindowSize(window, scale * kScreenWidth, scale * kScreenHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  } else {
    if (!windowManager) SDL_SetWindowBordered(window, SDL_FALSE);
    CoverDisplay(SDL_GetWindowDisplayIndex(window));
    if (windowManager) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  fullScreen = !fullScreen;
  windowChanged = true;
  if (latencyLog != nullptr) std::fprintf(latencyLog, "toggle %s %.3f\n", fullScreen ? "full" : "window", LogMs() - started);
}

// QuitNow: the desktop asked the program to end; it ends cleanly at once.
[[noreturn]] void QuitNow() {
  platform::sdl::CloseSound();
  SDL_Quit();
  std::exit(0);
}

// HoldKioskWindowSdl: the kiosk's hold where the display is not X11's
// (see HoldKioskWindow): the window takes the keyboard, and when it is
// hidden, minimised or out of full screen anyway, or another window comes
// in front, it takes its place back.
void HoldKioskWindowSdl() {
  Uint32 flags = SDL_GetWindowFlags(window);
  bool hidden = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  if (hidden) SDL_RestoreWindow(window);
  // SDL may not have seen full screen taken away: the window no longer
  // covers the display.
  SDL_Rect bounds{};
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  bool covers = SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0 ||
                (width >= bounds.w && height >= bounds.h);
  bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (fullScreen && (hidden || !covers || !full)) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (hidden || (flags & SDL_WINDOW_INPUT_FOCUS) == 0) SDL_RaiseWindow(window);
  SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
}

// FinishOpening: what can wait until the first picture is up. Going full
// screen makes SDL wait up to 100 ms for the window manager to answer (the
// whole time when there is none), and a sound server can take as long to
// answer; the first picture need not wait for either.
void FinishOpening() {
  openingLeft = false;
  if (fullScreen && windowManager) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (platform::input::KioskMode()) {
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    WantKioskHold();
  }
  platform::sdl::OpenSound();
}

}  // namespace platform::sdl

namespace platform {

void OpenDisplay() {
  pixels.fill(0);
  palette = kVgaPalette;
  pixelsChanged = true;
  if (window != nullptr) return;
  // Sleeps end when asked, not up to 50 microseconds later as Linux allows
  // by default: timed waits add those up.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  // The window's own framebuffer, not one kept by a renderer: no GL at all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string why;
  if (!OpenVideo(why)) FatalStop("Cannot open the display: " + why);
  // Switch interfaces and game controllers, where there are any; the game
  // runs without them all the same.
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);

  const char* windowed = std::getenv("MOLO_WINDOWED");
  bool windowedAsUsual = windowed != nullptr && std::strcmp(windowed, "1") == 0;
  fullScreen = displayMode == kDisplayFullScreen || (displayMode == kDisplayAsUsual && !windowedAsUsual);
  // A close request comes as a window event alone, so that kiosk mode can
  // ignore it (see HandleEvent); a request to quit (a signal) still ends the game.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Full screen starts out covering the display, for the same reason as in CoverDisplay.
  int scale = WindowScale(0);
  SDL_Rect place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * kScreenWidth, scale * kScreenHeight};
  if (fullScreen) SDL_GetDisplayBounds(0, &place);
  // Full screen starts as a frameless window over the display and switches
  // once the first picture is up (FinishOpening); without a window manager
  // the two look the same.
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_BORDERLESS : 0);
  // In kiosk mode above every other window from the start.
  if (platform::input::KioskMode()) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  window = SDL_CreateWindow("MOLO", place.x, place.y, place.w, place.h, flags);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr)
    FatalStop(std::string("Cannot open the display: ") + SDL_GetError());
  fittedSurface = nullptr;
  WatchX11();
  windowManager = WindowManagerRuns();
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  OpenLatencyLog();
  ReadFrameTime();
  lastPresent = lastPointerPresent = Steady::now() - frameTime;
  windowChanged = true;
  typing = {};
  fingerDown = false;
  presentedOnce = false;
  openingLeft = true;
}

void CloseDisplay() {
  if (window == nullptr) return;
  // What was drawn last (the end of the closing animation's black sweep) is
  // shown, and stays for a frame, before the window goes.
  if (PictureStale() || PointerStale()) {
    std::this_thread::sleep_until(NextSlot());
    PresentNow();
    std::this_thread::sleep_for(frameTime);
  }
  // The log says what would go unseen: nothing, "-".
  if (latencyLog != nullptr) std::fprintf(latencyLog, "close %s\n", PictureStale() || PointerStale() ? "unshown" : "-");
  sdl::CloseSound();
  SDL_DestroyWindow(window);
  window = nullptr;
  fittedSurface = nullptr;
  SDL_Quit();
}

bool DisplayIsOpen() { return window != nullptr; }

void ChooseDisplayMode(int mode) { displayMode = mode; }

}  // namespace platform
