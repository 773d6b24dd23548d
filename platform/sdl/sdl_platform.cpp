// The SDL2 back-end: the game's window, keyboard, pointer, clock and stops on
// a Linux desktop (tones are in sdl_sound.cpp). Sections: state, latency log,
// present, window, events, pump and rest, display calls, clock and stops.
//
// LIMITATIONS: no text console to return to (closing the display closes the
// window); the pointer is drawn in the picture's pixels, so it scales with
// the picture; one finger of a touch screen acts as the left button, others are
// ignored; typed characters outside printable ASCII give nothing; frames are
// paced by the clock at the display's refresh rate, not locked to its vertical
// blank, so a fast change can tear.
//
// The picture opens full screen at the desktop's resolution; MOLO_WINDOWED=1
// in the environment opens it in a window instead (handy while developing).
// Alt+Enter and F11 switch between the two and never reach the program.
// MOLO_LATENCY_LOG=FILE (off by default) writes every mouse button event and
// every present to FILE, for bench/compare:
//   frame MS                     the display frame presents are paced by
//   press|release STAMP BUTTON X Y TAKEN
//   present TICKS AT TOOK CHANGES RED GREEN BLUE
// STAMP is SDL's timestamp of the event and TICKS SDL's clock when the present
// was done, both in SDL's whole milliseconds; TAKEN (when the event was taken
// from SDL), AT (when the present was done) and TOOK (how long it took) are
// milliseconds, to the microsecond, since the log was opened. CHANGES names
// what the present brought: p pixels drawn, c colours, m the mouse pointer,
// w the window; RED GREEN BLUE are colour 0's levels (0..63).
//
// Drawing: straight into the window's own surface (X11 shared memory), never
// OpenGL, so that a machine without a GPU does not load a software GL driver
// (some 90 MB), and without a renderer in between, so that a present is one
// pass over the picture and one hand-over to the window system. The 640x480
// picture is converted through the palette at present time, scaled with
// nearest pixels to the largest 4:3 area that fits, black bars around.
#include <SDL.h>
#include <sys/prctl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/input.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/vga_palette.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::sdl::Key;
using Steady = std::chrono::steady_clock;

// --- State -------------------------------------------------------------------

using platform::picture::drawnSincePump;
using platform::picture::palette;
using platform::picture::paletteChanged;
using platform::picture::pixels;
using platform::picture::pixelsChanged;

SDL_Window* window = nullptr;
bool fullScreen = true;

// The window's surface as last fitted, the picture's area in it, and for each
// column of that area the picture's column.
SDL_Surface* fittedSurface = nullptr;
int fittedWidth = 0, fittedHeight = 0;
SDL_Rect area = {0, 0, kScreenWidth, kScreenHeight};
std::vector<int> columnOf;

// The window itself needs showing again (moved, resized, uncovered).
bool windowChanged = false;
// The pointer as last presented.
bool pointerShown = false;
int pointerX = 0, pointerY = 0;

// Pacing: presents at most once per display frame.
Steady::duration frameTime = std::chrono::microseconds(16667);
// A present that only moved, hid or showed the pointer does not hold back
// the next drawn picture: a click hides the pointer at the press and the
// program draws its answer at the release, often a fraction of a frame later.
Steady::time_point lastPresent;         // the last that brought a new picture
Steady::time_point lastPointerPresent;  // the last of any kind
// Work left until the first picture is up (see FinishOpening).
bool openingLeft = false;
bool presentedOnce = false;
// The program rested (Rest) since the last pump: that pump need not yield.
bool restedSincePump = false;
// Input came in during a Rest, since the last pump.
bool inputSincePump = false;
// Pumps in a row that found nothing new, and since when the picture has been
// out of date.
int quietPumps = 0;
bool staleNoted = false;
Steady::time_point staleSince;
// A colour change met by a read of the clock is shown at the next pump, once
// the clock has been read: a timed wait then counts from when the present
// begins, not from when it ends, so each flash of a signal lasts as long as
// its wait, however long a present takes.
bool paletteHeld = false;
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

// The latency log (MOLO_LATENCY_LOG), or nullptr, and its clock.
std::FILE* latencyLog = nullptr;
Uint64 logCounterBase = 0;
double logCounterPerMs = 1;

platform::sdl::Typing typing;
// The finger that acts as the left button, while one is down.
bool fingerDown = false;
SDL_FingerID finger = 0;

// The pointer, drawn over the picture at its tip: '#' black, 'o' white, ' '
// the picture underneath.
constexpr const char* kArrow[] = {
    "#          ",
    "##         ",
    "#o#        ",
    "#oo#       ",
    "#ooo#      ",
    "#oooo#     ",
    "#ooooo#    ",
    "#oooooo#   ",
    "#ooooooo#  ",
    "#oooooooo# ",
    "#ooooo#####",
    "#oo#oo#    ",
    "#o# #oo#   ",
    "##  #oo#   ",
    "#    #oo#  ",
    "     #oo#  ",
    "      ##   ",
};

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

// --- Present -----------------------------------------------------------------

// PointerStale: the pointer has been shown, hidden or moved while shown.
bool PointerStale() {
  bool shown = platform::input::PointerCounter() == 0;
  if (shown != pointerShown) return true;
  if (!shown) return false;
  int x, y;
  platform::input::PointerPosition(x, y);
  return x != pointerX || y != pointerY;
}

// PictureArea: the largest 4:3 area that fits in width by height, centred.
SDL_Rect PictureArea(int width, int height) {
  SDL_Rect r;
  if (width * kScreenHeight <= height * kScreenWidth) {
    r.w = width;
    r.h = width * kScreenHeight / kScreenWidth;
  } else {
    r.h = height;
    r.w = height * kScreenWidth / kScreenHeight;
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

// FitPicture: the area and column map for a new window surface, bars black.
void FitPicture(SDL_Surface* surface) {
  fittedSurface = surface;
  fittedWidth = surface->w;
  fittedHeight = surface->h;
  area = PictureArea(surface->w, surface->h);
  columnOf.resize(std::max(area.w, 0));
  for (int x = 0; x < area.w; ++x) columnOf[x] = x * kScreenWidth / area.w;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

// The colours of a present in the surface's format: the palette's 16, pairs
// of them (two pixels in one step; index first | second << 4) and the pointer's.
struct Colours {
  std::array<Uint32, platform::kColours> single;
  std::array<Uint64, platform::kColours * platform::kColours> pair;
  Uint32 black, white;
};

void MapColours(const SDL_PixelFormat* format, Colours& colours) {
  for (int c = 0; c < platform::kColours; ++c)
    colours.single[c] = SDL_MapRGB(format, platform::EightBitLevel(palette[c][0]),
                                   platform::EightBitLevel(palette[c][1]), platform::EightBitLevel(palette[c][2]));
  for (int first = 0; first < platform::kColours; ++first)
    for (int second = 0; second < platform::kColours; ++second)
      colours.pair[first | second << 4] = colours.single[first] | Uint64(colours.single[second]) << 32;
  colours.black = SDL_MapRGB(format, 0, 0, 0);
  colours.white = SDL_MapRGB(format, 255, 255, 255);
}

// ConvertRow: picture row y through the palette, the pointer over it.
void ConvertRow(int y, const Colours& colours, Uint32* to) {
  const std::uint8_t* from = &pixels[y * kScreenWidth];
  for (int x = 0; x < kScreenWidth; x += 2) {
    Uint64 two = colours.pair[(from[x] & 15) | (from[x + 1] & 15) << 4];
    std::memcpy(to + x, &two, sizeof two);
  }
  int row = y - pointerY;
  if (!pointerShown || row < 0 || row >= static_cast<int>(std::size(kArrow))) return;
  const char* line = kArrow[row];
  for (int column = 0; line[column] != '\0' && pointerX + column < kScreenWidth; ++column)
    if (line[column] != ' ') to[pointerX + column] = line[column] == '#' ? colours.black : colours.white;
}

// PutRow: a converted picture row into one row of the area, scaled.
void PutRow(const Uint32* row, std::uint8_t* to, int bytesPerPixel) {
  if (bytesPerPixel == 4) {
    auto* out = reinterpret_cast<Uint32*>(to);
    for (int x = 0; x < area.w; ++x) out[x] = row[columnOf[x]];
    return;
  }
  // Fewer bytes a pixel: the low ones of the mapped value (little-endian).
  for (int x = 0; x < area.w; ++x) std::memcpy(to + x * bytesPerPixel, &row[columnOf[x]], bytesPerPixel);
}

// Present: the framebuffer through the current palette, the pointer over it,
// scaled into the window's surface and handed to the window system.
void Present() {
  double started = latencyLog != nullptr ? LogMs() : 0;
  char changes[5] = "";
  if (latencyLog != nullptr) {
    char* c = changes;
    if (pixelsChanged) *c++ = 'p';
    if (paletteChanged) *c++ = 'c';
    if (PointerStale()) *c++ = 'm';
    if (windowChanged) *c++ = 'w';
    if (c == changes) *c++ = '-';
    *c = '\0';
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  bool refit = surface != fittedSurface || surface->w != fittedWidth || surface->h != fittedHeight;
  if (refit) FitPicture(surface);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  Colours colours;
  MapColours(surface->format, colours);
  pointerShown = platform::input::PointerCounter() == 0;
  platform::input::PointerPosition(pointerX, pointerY);

  // At one to one the rows are converted where they are shown; scaled, each
  // picture row is converted once and repeated over the rows it covers.
  int bytesPerPixel = surface->format->BytesPerPixel;
  bool direct = area.w == kScreenWidth && area.h == kScreenHeight && bytesPerPixel == 4;
  std::array<Uint32, kScreenWidth> row;
  auto* base = static_cast<std::uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * bytesPerPixel;
  const std::uint8_t* shown = nullptr;
  int shownY = -1;
  for (int y = 0; y < area.h; ++y) {
    std::uint8_t* to = base + y * surface->pitch;
    int from = y * kScreenHeight / area.h;
    if (direct) {
      ConvertRow(from, colours, reinterpret_cast<Uint32*>(to));
    } else if (from == shownY) {
      std::memcpy(to, shown, static_cast<std::size_t>(area.w) * bytesPerPixel);
    } else {
      ConvertRow(from, colours, row.data());
      PutRow(row.data(), to, bytesPerPixel);
    }
    shown = to;
    shownY = from;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The bars stay as they are once they have been shown.
  if (refit) SDL_UpdateWindowSurface(window);
  else SDL_UpdateWindowSurfaceRects(window, &area, 1);
  pixelsChanged = paletteChanged = windowChanged = false;
  presentedOnce = true;
  if (latencyLog != nullptr) {
    double done = LogMs();
    std::fprintf(latencyLog, "present %llu %.3f %.3f %s %d %d %d\n",
                 static_cast<unsigned long long>(SDL_GetTicks64()), done, done - started, changes, palette[0][0],
                 palette[0][1], palette[0][2]);
  }
}

// PictureStale: the picture itself is out of date, not just the pointer.
bool PictureStale() { return pixelsChanged || paletteChanged || windowChanged; }

// NextSlot: the earliest time for the present that is waiting.
Steady::time_point NextSlot() {
  return (PictureStale() ? lastPresent : lastPointerPresent) + frameTime;
}

// PresentNow: a present, and the pacing that goes with it.
void PresentNow() {
  Steady::time_point now = Steady::now();
  if (PictureStale()) lastPresent = now;
  lastPointerPresent = now;
  staleNoted = false;
  paletteHeld = false;
  Present();
}

// --- Window ------------------------------------------------------------------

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

// ToggleFullScreen: full screen to a window and back (Alt+Enter, F11).
void ToggleFullScreen() {
  if (fullScreen) {
    SDL_SetWindowFullscreen(window, 0);
    // A full-screen start opens without a frame (see OpenDisplay).
    SDL_SetWindowBordered(window, SDL_TRUE);
    int display = SDL_GetWindowDisplayIndex(window);
    int scale = WindowScale(display);
    SDL_SetWindowSize(window, scale * kScreenWidth, scale * kScreenHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  } else {
    CoverDisplay(SDL_GetWindowDisplayIndex(window));
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  fullScreen = !fullScreen;
  windowChanged = true;
}

// QuitNow: the desktop asked the program to end; it ends cleanly at once.
[[noreturn]] void QuitNow() {
  platform::sdl::CloseSound();
  SDL_Quit();
  std::exit(0);
}

// FinishOpening: what can wait until the first picture is up. Going full
// screen makes SDL wait up to 100 ms for the window manager to answer (the
// whole time when there is none), and a sound server can take as long to
// answer; the first picture need not wait for either.
void FinishOpening() {
  openingLeft = false;
  if (fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  platform::sdl::OpenSound();
}

// --- Events ------------------------------------------------------------------

// Which of our keys an SDL key is.
struct SdlKey {
  SDL_Keycode sdl;
  Key key;
};
// SDL key           Our key
constexpr SdlKey kSdlKeys[] = {
    {SDLK_RETURN,    Key::kEnter},
    {SDLK_KP_ENTER,  Key::kKeypadEnter},
    {SDLK_ESCAPE,    Key::kEscape},
    {SDLK_BACKSPACE, Key::kBackspace},
    {SDLK_TAB,       Key::kTab},
    {SDLK_F1,        Key::kF1},
    {SDLK_F2,        Key::kF2},
    {SDLK_F3,        Key::kF3},
    {SDLK_F4,        Key::kF4},
    {SDLK_F5,        Key::kF5},
    {SDLK_F6,        Key::kF6},
    {SDLK_F7,        Key::kF7},
    {SDLK_F8,        Key::kF8},
    {SDLK_F9,        Key::kF9},
    {SDLK_F10,       Key::kF10},
    {SDLK_F11,       Key::kF11},
    {SDLK_UP,        Key::kUp},
    {SDLK_DOWN,      Key::kDown},
    {SDLK_LEFT,      Key::kLeft},
    {SDLK_RIGHT,     Key::kRight},
    {SDLK_HOME,      Key::kHome},
    {SDLK_END,       Key::kEnd},
    {SDLK_PAGEUP,    Key::kPageUp},
    {SDLK_PAGEDOWN,  Key::kPageDown},
    {SDLK_INSERT,    Key::kInsert},
    {SDLK_DELETE,    Key::kDelete},
    {SDLK_KP_0,      Key::kKeypad0},
    {SDLK_KP_1,      Key::kKeypad1},
    {SDLK_KP_2,      Key::kKeypad2},
    {SDLK_KP_3,      Key::kKeypad3},
    {SDLK_KP_4,      Key::kKeypad4},
    {SDLK_KP_5,      Key::kKeypad5},
    {SDLK_KP_6,      Key::kKeypad6},
    {SDLK_KP_7,      Key::kKeypad7},
    {SDLK_KP_8,      Key::kKeypad8},
    {SDLK_KP_9,      Key::kKeypad9},
};

Key KeyOf(SDL_Keycode sdl) {
  for (const SdlKey& row : kSdlKeys)
    if (row.sdl == sdl) return row.key;
  return Key::kOther;
}

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return platform::kButtonLeft;
    case SDL_BUTTON_RIGHT: return platform::kButtonRight;
    case SDL_BUTTON_MIDDLE: return platform::kButtonMiddle;
    default: return 0;
  }
}

// WindowToPicture: a position in the window in screen pixels; outside the
// picture it lands beyond its edge (the input state clamps it).
void WindowToPicture(int wx, int wy, int& x, int& y) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_Rect r = PictureArea(width, height);
  x = r.w > 0 ? static_cast<int>(std::floor(double(wx - r.x) * kScreenWidth / r.w)) : 0;
  y = r.h > 0 ? static_cast<int>(std::floor(double(wy - r.y) * kScreenHeight / r.h)) : 0;
}

// FingerPosition: a touch in screen pixels; SDL gives it as 0..1 across the
// window.
void FingerPosition(float fx, float fy, int& x, int& y) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  WindowToPicture(static_cast<int>(std::lround(fx * (width - 1))), static_cast<int>(std::lround(fy * (height - 1))),
                  x, y);
}

void HandleKeyDown(const SDL_KeyboardEvent& event) {
  Key key = KeyOf(event.keysym.sym);
  bool enter = key == Key::kEnter || key == Key::kKeypadEnter;
  if (key == Key::kF11 || (enter && (event.keysym.mod & KMOD_ALT) != 0)) {
    if (event.repeat == 0) ToggleFullScreen();
    return;
  }
  std::string text = platform::sdl::PressedKey(key, typing);
  if (!text.empty()) platform::input::PostKey(text);
}

void HandleEvent(const SDL_Event& event) {
  int x = 0, y = 0;
  switch (event.type) {
    case SDL_QUIT:
      QuitNow();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadFrameTime();
      windowChanged = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      platform::sdl::ReleasedKey(KeyOf(event.key.keysym.sym), typing);
      break;
    case SDL_TEXTINPUT:
      for (char c : platform::sdl::TypedKeys(event.text.text, typing))
        platform::input::PostKey(std::string(1, c));
      break;
    // Touches also arrive as mouse events; those are taken as touches below.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      WindowToPicture(event.motion.x, event.motion.y, x, y);
      platform::input::PostMotion(x, y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      LogButton(event.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || ButtonBit(event.button.button) == 0) break;
      WindowToPicture(event.button.x, event.button.y, x, y);
      platform::input::PostButton(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, x, y);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown) break;
      fingerDown = true;
      finger = event.tfinger.fingerId;
      FingerPosition(event.tfinger.x, event.tfinger.y, x, y);
      platform::input::PostButton(platform::kButtonLeft, true, x, y);
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown || event.tfinger.fingerId != finger) break;
      FingerPosition(event.tfinger.x, event.tfinger.y, x, y);
      platform::input::PostMotion(x, y);
      break;
    case SDL_FINGERUP:
      if (!fingerDown || event.tfinger.fingerId != finger) break;
      fingerDown = false;
      FingerPosition(event.tfinger.x, event.tfinger.y, x, y);
      platform::input::PostButton(platform::kButtonLeft, false, x, y);
      break;
    default:
      break;
  }
}

}  // namespace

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
  bool news = drawnSincePump || inputSincePump;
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
      news = true;
      HandleEvent(event);
    }
  }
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
  if (news || (stale && !settled)) return;
  if (!stale && now - lastClockRead >= kInputOnly) {
    if (SDL_WaitEventTimeout(&event, kEventWaitMs)) HandleEvent(event);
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
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - now - kRestMargin).count();
  if (ms >= 1) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
      HandleEvent(event);
      inputSincePump = true;
      return;
    }
  }
  std::this_thread::sleep_until(until);
}

// --- Display calls -----------------------------------------------------------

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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    FatalStop(std::string("Cannot open the display: ") + SDL_GetError());

  const char* windowed = std::getenv("MOLO_WINDOWED");
  fullScreen = windowed == nullptr || std::strcmp(windowed, "1") != 0;
  // Full screen starts out covering the display, for the same reason as in CoverDisplay.
  int scale = WindowScale(0);
  SDL_Rect place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * kScreenWidth, scale * kScreenHeight};
  if (fullScreen) SDL_GetDisplayBounds(0, &place);
  // Full screen starts as a frameless window over the display and switches
  // once the first picture is up (FinishOpening); without a window manager
  // the two look the same.
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_BORDERLESS : 0);
  window = SDL_CreateWindow("MOLO", place.x, place.y, place.w, place.h, flags);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr)
    FatalStop(std::string("Cannot open the display: ") + SDL_GetError());
  fittedSurface = nullptr;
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
  sdl::CloseSound();
  SDL_DestroyWindow(window);
  window = nullptr;
  fittedSurface = nullptr;
  SDL_Quit();
}

bool DisplayIsOpen() { return window != nullptr; }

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

void FatalStop(const std::string& message) {
  sdl::CloseSound();
  SDL_Quit();
  window = nullptr;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace platform
