// The SDL back-end's dealings with X11 itself: MOLO's own handlers for
// Xlib's errors, whether a window manager runs, and the kiosk's hold on its
// window, kept by requests that never wait for the window manager's answer.
//
// Xlib's own handlers end the program on any error (exit() with the speech
// thread still running, which aborts). Here a refused request is at most one
// line on standard error and the game plays on; a window that is gone
// (destroyed by another client) or a connection that is lost ends the game
// with exit status 1 and "molo: the display was lost".
//
// The kiosk's hold compares the window with what kiosk mode wants (mapped,
// full screen, on every desktop, above the others, active, with the
// keyboard) and asks only for what is missing: messages to the window
// manager as the desktop standard has them, or, without one, the window's
// own properties (which a window manager that starts later reads) and plain
// map, raise and focus requests. SDL's own calls for this (SDL_RestoreWindow
// above all) wait for the window manager to map the window, which one that
// keeps it on another desktop never does.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/sdl_shared.h"
#include "platform/sdl/sdl_speech.h"

namespace {

using namespace platform::sdl;

Display* display = nullptr;
Window xwindow = 0;

// Set by the error handler; acted on outside it (Xlib must not be called
// back from its handler).
volatile bool windowGone = false;
bool errorTold = false;
// While set, errors are expected (a window that may be gone is asked
// about): they are only counted.
bool trapping = false;
int trapped = 0;

// The kiosk's hold: wanted at the next chance, but not more often than this.
bool holdDue = false;
constexpr auto kHoldGap = std::chrono::milliseconds(50);
Steady::time_point nextHold;

enum AtomName {
  kSupportingWmCheck, kWmState, kFullscreen, kSticky, kAbove, kHidden, kWmDesktop, kActiveWindow,
  kCurrentDesktop, kAtomCount,
};
constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN", "_NET_WM_DESKTOP", "_NET_ACTIVE_WINDOW",
    "_NET_CURRENT_DESKTOP",
};
std::array<Atom, kAtomCount> atoms{};

// On every desktop, as _NET_WM_DESKTOP says it.
constexpr unsigned long kAllDesktops = 0xFFFFFFFFul;
// The messages' source: a pager's, which window managers follow as the
// user's own wish (an application's may be refused as focus stealing).
constexpr long kSourcePager = 2;
constexpr long kStateAdd = 1;

// The one line a refused request gives, once a run.
void TellRefused(Display* d, const XErrorEvent& error) {
  if (errorTold) return;
  errorTold = true;
  char what[128] = "";
  XGetErrorText(d, error.error_code, what, sizeof what);
  char request[64] = "";
  const std::string code = std::to_string(error.request_code);
  XGetErrorDatabaseText(d, "XRequest", code.c_str(), code.c_str(), request, sizeof request);
  std::fprintf(stderr, "molo: the display refused a request (%s, %s); the game plays on\n", what, request);
}

int RefusedRequest(Display* d, XErrorEvent* error) {
  if (trapping) {
    ++trapped;
    return 0;
  }
  // Asked about or drawn into after another client destroyed it.
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && xwindow != 0 &&
      error->resourceid == xwindow) {
    windowGone = true;
    return 0;
  }
  TellRefused(d, *error);
  return 0;
}

// Xlib's word that the connection to the X server is gone (the session
// ended, the server stopped, the client was killed). Xlib ends the program
// when this returns, so it ends here.
int ConnectionLost(Display*) { EndDisplayLost(); }

// A property of 32-bit items (CARDINAL, WINDOW, ATOM), empty when there is none.
std::vector<unsigned long> ReadProperty(Window of, Atom property, Atom type) {
  std::vector<unsigned long> items;
  Atom gotType = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, of, property, 0, 64, False, type, &gotType, &format, &count, &left, &data) ==
          Success &&
      gotType == type && format == 32 && data != nullptr) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

bool Has(const std::vector<unsigned long>& items, unsigned long item) {
  for (unsigned long i : items)
    if (i == item) return true;
  return false;
}

void SendToWindowManager(Atom type, long a, long b, long c, long d) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xwindow;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = a;
  event.xclient.data.l[1] = b;
  event.xclient.data.l[2] = c;
  event.xclient.data.l[3] = d;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

// The states kiosk mode wants, sticky among them where it is asked for as
// a state (a window manager may show it as all desktops alone).
std::vector<unsigned long> WantedStates(bool full, bool sticky) {
  std::vector<unsigned long> wanted = {atoms[kAbove]};
  if (sticky) wanted.push_back(atoms[kSticky]);
  if (full) wanted.push_back(atoms[kFullscreen]);
  return wanted;
}

bool OnEveryDesktop() {
  const std::vector<unsigned long> desktop = ReadProperty(xwindow, atoms[kWmDesktop], XA_CARDINAL);
  return !desktop.empty() && (desktop[0] & kAllDesktops) == kAllDesktops;
}

// With a window manager: asks it for each state that is missing (above,
// full screen, on every desktop) and for the focus. Nothing waits for it.
void AskWindowManager(bool full, bool viewable) {
  const std::vector<unsigned long> states = ReadProperty(xwindow, atoms[kWmState], XA_ATOM);
  for (unsigned long state : WantedStates(full, false))
    if (!Has(states, state)) SendToWindowManager(atoms[kWmState], kStateAdd, static_cast<long>(state), 0, kSourcePager);
  if (!OnEveryDesktop()) {
    SendToWindowManager(atoms[kWmState], kStateAdd, static_cast<long>(atoms[kSticky]), 0, kSourcePager);
    SendToWindowManager(atoms[kWmDesktop], static_cast<long>(kAllDesktops), kSourcePager, 0, 0);
  }
  const std::vector<unsigned long> active = ReadProperty(DefaultRootWindow(display), atoms[kActiveWindow], XA_WINDOW);
  if (!viewable || Has(states, atoms[kHidden]) || active.empty() || active[0] != xwindow) {
    if (!viewable) XMapRaised(display, xwindow);
    SendToWindowManager(atoms[kActiveWindow], kSourcePager, CurrentTime, active.empty() ? 0 : static_cast<long>(active[0]), 0);
  }
}

// Without a window manager: the window's own properties say what it wants
// (a window manager that starts later reads them), and the window maps,
// covers the display, comes to the front and takes the focus itself.
void HoldAlone(bool full, const XWindowAttributes& attributes) {
  std::vector<unsigned long> states = ReadProperty(xwindow, atoms[kWmState], XA_ATOM);
  bool changed = false;
  for (unsigned long state : WantedStates(full, true))
    if (!Has(states, state)) {
      states.push_back(state);
      changed = true;
    }
  if (changed)
    XChangeProperty(display, xwindow, atoms[kWmState], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  if (!OnEveryDesktop()) {
    const unsigned long all = kAllDesktops;
    XChangeProperty(display, xwindow, atoms[kWmDesktop], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&all), 1);
  }
  SDL_Rect bounds{};
  if (full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    if (x != bounds.x || y != bounds.y || attributes.width != bounds.w || attributes.height != bounds.h)
      XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                        static_cast<unsigned>(bounds.h));
  }
  if (attributes.map_state != IsViewable) {
    XMapRaised(display, xwindow);
    return;
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != xwindow) {
    XRaiseWindow(display, xwindow);
    XSetInputFocus(display, xwindow, RevertToParent, CurrentTime);
  }
}

}  // namespace

namespace platform::sdl {

[[noreturn]] void EndDisplayLost() {
  std::fputs("molo: the display was lost\n", stderr);
  StopSpeech();
  if (latencyLog != nullptr) std::fflush(latencyLog);
  std::_Exit(1);
}

void EndIfWindowLost() {
  if (windowGone) EndDisplayLost();
}

void WatchX11() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  XSetErrorHandler(RefusedRequest);
  XSetIOErrorHandler(ConnectionLost);
  XInternAtoms(display, const_cast<char**>(kAtomNames.data()), kAtomCount, False, atoms.data());
  if (!platform::input::KioskMode()) return;
  // The window manager's comings and goings and the desktop's changes show
  // on the root window; SDL passes its X events on as SDL_SYSWMEVENT.
  XWindowAttributes root{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  XSelectInput(display, DefaultRootWindow(display), root.your_event_mask | PropertyChangeMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowManagerRuns() {
  if (display == nullptr) return true;
  // The window manager's check window, which names itself: a window
  // manager that was killed leaves the root's property behind.
  const std::vector<unsigned long> check =
      ReadProperty(DefaultRootWindow(display), atoms[kSupportingWmCheck], XA_WINDOW);
  if (check.empty()) return false;
  trapping = true;
  trapped = 0;
  const std::vector<unsigned long> self = ReadProperty(check[0], atoms[kSupportingWmCheck], XA_WINDOW);
  trapping = false;
  return trapped == 0 && !self.empty() && self[0] == check[0];
}

void NoteX11Event(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11 || display == nullptr) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == PropertyNotify) {
    const Atom atom = event.xproperty.atom;
    if (event.xproperty.window == DefaultRootWindow(display))
      holdDue = holdDue || atom == atoms[kSupportingWmCheck] || atom == atoms[kCurrentDesktop] ||
                atom == atoms[kActiveWindow];
    else if (event.xproperty.window == xwindow)
      holdDue = holdDue || atom == atoms[kWmState] || atom == atoms[kWmDesktop];
    return;
  }
  // Taken into a window manager's frame or given back to the root, mapped or not.
  if ((event.type == ReparentNotify || event.type == UnmapNotify || event.type == MapNotify) &&
      event.xany.window == xwindow)
    holdDue = true;
}

void WantKioskHold() { holdDue = platform::input::KioskMode(); }

bool KioskHoldWaiting(int& ms) {
  if (!holdDue || openingLeft) return false;
  ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nextHold - Steady::now()).count());
  if (ms < 0) ms = 0;
  return true;
}

void HoldKioskWindow() {
  // Until the first picture is up the window is on its way to full screen.
  if (!platform::input::KioskMode() || window == nullptr || openingLeft || !holdDue) return;
  const Steady::time_point now = Steady::now();
  if (now < nextHold) return;
  holdDue = false;
  nextHold = now + kHoldGap;
  if (display == nullptr) {
    HoldKioskWindowSdl();
    return;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return;
  const bool viewable = attributes.map_state == IsViewable;
  windowManager = WindowManagerRuns();
  if (windowManager)
    AskWindowManager(fullScreen, viewable);
  else
    HoldAlone(fullScreen, attributes);
  // The keyboard: a window manager's keys (Alt+Tab, Super, the desktop
  // switches) reach the game and do nothing there.
  if (viewable) XGrabKeyboard(display, xwindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
  XFlush(display);
}

}  // namespace platform::sdl
