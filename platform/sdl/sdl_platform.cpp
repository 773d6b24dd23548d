// The SDL2 back-end: the game's window, keyboard, pointer, clock and stops on
// a Linux desktop (tones are in sdl_sound.cpp). Sections: state, present,
// window, events, pump, display calls, clock and stops.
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
//
// Drawing: SDL's software renderer over the window's own framebuffer (X11
// shared memory), never OpenGL, so that a machine without a GPU does not load
// a software GL driver (some 90 MB). The 640x480 picture is converted through
// the palette at present time, scaled with nearest pixels to the largest 4:3
// area that fits, black bars around.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/input.h"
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

std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels;
std::array<std::array<int, 3>, platform::kColours> palette = platform::kVgaPalette;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool fullScreen = true;

// What the window shows is out of date.
bool pixelsChanged = false;
bool paletteChanged = false;
bool windowChanged = false;
// The program drew (or set a colour) since the last pump.
bool drawnSincePump = false;
// The pointer as last presented.
bool pointerShown = false;
int pointerX = 0, pointerY = 0;

// Pacing: presents at most once per display frame.
Steady::duration frameTime = std::chrono::microseconds(16667);
Steady::time_point lastPresent;
// Yielding when a pump finds nothing new: this long while the program reads
// the clock, so timed waits stay accurate to about a millisecond.
constexpr int kIdleSleepMs = 1;
// A program that polls for input without reading the clock for this long only
// waits for the child: its pumps wait for the next event, this long at most.
constexpr auto kInputOnly = std::chrono::milliseconds(50);
constexpr int kEventWaitMs = 100;
Steady::time_point lastClockRead;
// Asking the window system for events costs a few system calls; a program
// that only reads the clock (a timed wait, an animation) asks no more often
// than this, which no one can notice.
constexpr auto kClockReadEventGap = std::chrono::milliseconds(10);
Steady::time_point lastEventTake;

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

// --- Present -----------------------------------------------------------------

// DrawArrow: the pointer into the converted picture, clipped to the screen.
void DrawArrow(std::uint8_t* out, int pitch, int x, int y) {
  int row = 0;
  for (const char* line : kArrow) {
    for (int column = 0; line[column] != '\0'; ++column) {
      int px = x + column, py = y + row;
      if (line[column] == ' ' || px >= kScreenWidth || py >= kScreenHeight) continue;
      Uint32 colour = line[column] == '#' ? 0x000000 : 0xFFFFFF;
      reinterpret_cast<Uint32*>(out + py * pitch)[px] = colour;
    }
    ++row;
  }
}

// Present: the framebuffer through the current palette, the pointer over it,
// scaled into the window.
void Present() {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return;
  std::array<Uint32, platform::kColours> colours;
  for (int c = 0; c < platform::kColours; ++c)
    colours[c] = Uint32(platform::EightBitLevel(palette[c][0])) << 16 |
                 Uint32(platform::EightBitLevel(palette[c][1])) << 8 |
                 Uint32(platform::EightBitLevel(palette[c][2]));
  auto* out = static_cast<std::uint8_t*>(locked);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* from = &pixels[y * kScreenWidth];
    auto* to = reinterpret_cast<Uint32*>(out + y * pitch);
    for (int x = 0; x < kScreenWidth; ++x) to[x] = colours[from[x] & 15];
  }
  pointerShown = platform::input::PointerCounter() == 0;
  platform::input::PointerPosition(pointerX, pointerY);
  if (pointerShown) DrawArrow(out, pitch, pointerX, pointerY);
  SDL_UnlockTexture(texture);

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  pixelsChanged = paletteChanged = windowChanged = false;
}

// PointerStale: the pointer has been shown, hidden or moved while shown.
bool PointerStale() {
  bool shown = platform::input::PointerCounter() == 0;
  if (shown != pointerShown) return true;
  if (!shown) return false;
  int x, y;
  platform::input::PointerPosition(x, y);
  return x != pointerX || y != pointerY;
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

// FingerPosition: a touch in screen pixels. The renderer has already turned
// SDL's 0..1 across the window into 0..1 across the picture.
void FingerPosition(float fx, float fy, int& x, int& y) {
  x = static_cast<int>(std::lround(fx * (kScreenWidth - 1)));
  y = static_cast<int>(std::lround(fy * (kScreenHeight - 1)));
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
    // The renderer has already mapped mouse positions into screen pixels.
    // Touches also arrive as mouse events; those are taken as touches below.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) platform::input::PostMotion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && ButtonBit(event.button.button) != 0)
        platform::input::PostButton(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                    event.button.x, event.button.y);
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

// --- Pump --------------------------------------------------------------------

// Pump: takes every waiting event; presents when something changed and this
// display frame has not been shown yet (a palette change waits for the frame
// and is shown before returning, so fades run at the display's pace). When
// there was nothing new at all it yields: a millisecond while the program
// reads the clock (so timed waits stay accurate), and while it only polls for
// input, until the next event arrives (so an idle menu costs next to nothing).
void Pump(PumpReason reason) {
  bool news = drawnSincePump;
  drawnSincePump = false;
  Steady::time_point now = Steady::now();
  if (reason == PumpReason::kClockRead) lastClockRead = now;
  if (window == nullptr) {
    if (!news) SDL_Delay(kIdleSleepMs);
    return;
  }
  SDL_Event event;
  if (reason == PumpReason::kInputPoll || now - lastEventTake >= kClockReadEventGap) {
    lastEventTake = now;
    while (SDL_PollEvent(&event)) {
      news = true;
      HandleEvent(event);
    }
  }
  bool stale = pixelsChanged || paletteChanged || windowChanged || PointerStale();
  if (stale) {
    Steady::time_point slot = lastPresent + frameTime;
    if (paletteChanged && Steady::now() < slot) std::this_thread::sleep_until(slot);
    if (Steady::now() >= slot) {
      lastPresent = Steady::now();
      Present();
      return;
    }
  }
  if (news) return;
  if (!stale && now - lastClockRead >= kInputOnly) {
    if (SDL_WaitEventTimeout(&event, kEventWaitMs)) HandleEvent(event);
  } else {
    SDL_Delay(kIdleSleepMs);
  }
}

// --- Display calls -----------------------------------------------------------

void OpenDisplay() {
  pixels.fill(0);
  palette = kVgaPalette;
  pixelsChanged = true;
  if (window != nullptr) return;
  // The software renderer over the window's own framebuffer: no GL at all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    FatalStop(std::string("Cannot open the display: ") + SDL_GetError());

  const char* windowed = std::getenv("MOLO_WINDOWED");
  fullScreen = windowed == nullptr || std::strcmp(windowed, "1") != 0;
  // Full screen starts out covering the display, for the same reason as in CoverDisplay.
  int scale = WindowScale(0);
  SDL_Rect area = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * kScreenWidth, scale * kScreenHeight};
  if (fullScreen) SDL_GetDisplayBounds(0, &area);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow("MOLO", area.x, area.y, area.w, area.h, flags);
  if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer != nullptr)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                kScreenHeight);
  if (texture == nullptr) FatalStop(std::string("Cannot open the display: ") + SDL_GetError());
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  ReadFrameTime();
  lastPresent = Steady::now() - frameTime;
  windowChanged = true;
  typing = {};
  fingerDown = false;
  sdl::OpenSound();
}

void CloseDisplay() {
  if (window == nullptr) return;
  sdl::CloseSound();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
}

bool DisplayIsOpen() { return window != nullptr; }
std::uint8_t* Pixels() { return pixels.data(); }

void MarkPixelsChanged() {
  pixelsChanged = true;
  drawnSincePump = true;
}

void SetPaletteLevels(int colour, int red, int green, int blue) {
  if (colour < 0 || colour >= kColours) return;
  std::array<int, 3> level = {red & 63, green & 63, blue & 63};
  drawnSincePump = true;
  if (palette[colour] == level) return;
  palette[colour] = level;
  paletteChanged = true;
}

void GetPaletteLevels(int colour, int& red, int& green, int& blue) {
  const auto& level = palette[colour & 15];
  red = level[0];
  green = level[1];
  blue = level[2];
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

void FatalStop(const std::string& message) {
  sdl::CloseSound();
  SDL_Quit();
  window = nullptr;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace platform
