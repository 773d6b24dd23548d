// The SDL back-end's input: window-system events turned into keys, pointer
// moves and button presses for the shared input state (platform/input.h).
// One finger of a touch screen acts as the left button, others are ignored;
// typed characters outside printable ASCII give nothing.
#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_shared.h"

namespace platform::sdl {

Typing typing;
bool fingerDown = false;
// A key press repeated by holding the key down, while repeats are off: the
// typed text it brings is dropped too.
bool repeatDropped = false;

}  // namespace platform::sdl

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::sdl::Key;
using namespace platform::sdl;

SDL_FingerID finger = 0;

// The keys held down with the text each gave, by SDL's scan code, so that
// a release can be told with that text. A printable key's text comes after
// its press, as typed text: the press waits here for it.
struct HeldKey {
  SDL_Scancode scancode;
  std::string text;
};
std::vector<HeldKey> heldKeys;
SDL_Scancode awaitingText = SDL_SCANCODE_UNKNOWN;

void KeyWentDown(SDL_Scancode scancode, const std::string& text) {
  platform::input::PostKeyDown(text);
  if (heldKeys.size() < 16) heldKeys.push_back({scancode, text});
}

void KeyCameUp(SDL_Scancode scancode) {
  if (scancode == awaitingText) awaitingText = SDL_SCANCODE_UNKNOWN;
  for (auto it = heldKeys.begin(); it != heldKeys.end(); ++it)
    if (it->scancode == scancode) {
      platform::input::PostKeyUp(it->text);
      heldKeys.erase(it);
      return;
    }
}

// The window lost the keyboard: no release will come for what is held.
void ForgetHeldKeys() {
  heldKeys.clear();
  awaitingText = SDL_SCANCODE_UNKNOWN;
  platform::input::ReleaseKeys();
}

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
  // Ctrl+Alt+Q: an adult leaving kiosk mode. It is no key of the program's.
  const Uint16 mod = event.keysym.mod;
  if (event.keysym.sym == SDLK_q && (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) != 0) {
    if (event.repeat == 0) platform::input::PostLeaveRequest();
    return;
  }
  // Ctrl+Alt+S: an adult's view of the settings.
  if (event.keysym.sym == SDLK_s && (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) != 0) {
    if (event.repeat == 0) platform::input::PostKey(kKeySettingsView);
    return;
  }
  repeatDropped = event.repeat != 0 && !platform::KeyRepeat();
  if (repeatDropped) return;
  Key key = KeyOf(event.keysym.sym);
  bool enter = key == Key::kEnter || key == Key::kKeypadEnter;
  // Full screen and back, except in kiosk mode, where the keys do nothing.
  if (key == Key::kF11 || (enter && (event.keysym.mod & KMOD_ALT) != 0)) {
    if (event.repeat == 0 && !platform::input::KioskMode()) ToggleFullScreen();
    return;
  }
  std::string text = platform::sdl::PressedKey(key, typing);
  // Shift+Tab is code 0 and scan code 15, as on the PC.
  if (key == Key::kTab && (mod & KMOD_SHIFT) != 0) text = kKeyShiftTab;
  if (text.empty()) {
    // A printable key: its text follows.
    if (event.repeat == 0) awaitingText = event.keysym.scancode;
  } else if (event.repeat == 0) {
    KeyWentDown(event.keysym.scancode, text);
  } else {
    platform::input::PostKey(text);
  }
}

}  // namespace

namespace platform::sdl {

void HandleEvent(const SDL_Event& event) {
  int x = 0, y = 0;
  switch (event.type) {
    case SDL_QUIT:
      QuitNow();
    case SDL_WINDOWEVENT:
      // The window's close button, or Alt+F4: the end, except in kiosk mode.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE && !platform::input::KioskMode()) QuitNow();
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadFrameTime();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ForgetHeldKeys();
      WantKioskHold();
      windowChanged = true;
      break;
    // X events, passed on in kiosk mode only.
    case SDL_SYSWMEVENT:
      NoteX11Event(*event.syswm.msg);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      platform::sdl::ReleasedKey(KeyOf(event.key.keysym.sym), typing);
      KeyCameUp(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      if (repeatDropped) break;
      for (char c : platform::sdl::TypedKeys(event.text.text, typing)) {
        // The first character belongs to the key just pressed.
        if (awaitingText != SDL_SCANCODE_UNKNOWN) {
          KeyWentDown(awaitingText, std::string(1, c));
          awaitingText = SDL_SCANCODE_UNKNOWN;
        } else {
          platform::input::PostKey(std::string(1, c));
        }
      }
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
    // Switch interfaces and game controllers: buttons 0 and 1 are the
    // switches, as Space and Enter.
    case SDL_JOYDEVICEADDED:
      SDL_JoystickOpen(event.jdevice.which);
      break;
    case SDL_JOYBUTTONDOWN:
      if (event.jbutton.button == 0) platform::input::PostKeyDown(kKeySpace);
      if (event.jbutton.button == 1) platform::input::PostKeyDown(kKeyEnter);
      break;
    case SDL_JOYBUTTONUP:
      if (event.jbutton.button == 0) platform::input::PostKeyUp(kKeySpace);
      if (event.jbutton.button == 1) platform::input::PostKeyUp(kKeyEnter);
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
