// The browser back-end's input (see web_events.h): the page's listeners
// for keys, mouse and touch, and what the pump takes from them. The
// listeners only queue what happened, as records of four integers (kind,
// value, x, y) in screen pixels; TakeEvents hands them to the shared input
// state (platform/input.h).
#include "platform/web/web_events.h"

#include <emscripten.h>

#include <string>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace {
// Record kinds, as the JavaScript below writes them.
enum EventKind {
  kKeyEvent = 1,      // value: the key's (KeyNumber), 65536 more for a repeat, 131072 more when held
  kPressEvent = 2,    // value: the button bit
  kReleaseEvent = 3,  // value: the button bit
  kMoveEvent = 4,
  kKeyUpEvent = 5,    // value: as kKeyEvent's
  kBlurEvent = 6,     // the page lost the keyboard: every key counts as let go
};
}  // namespace

// web_name_key: the value of the key the DOM calls name.
EM_JS(void, web_name_key, (const char* name, int value), {
  Module.molo.keys = Module.molo.keys || {};
  Module.molo.keys[UTF8ToString(name)] = value;
});

// web_listen: the listeners, on the page web_open set up; shiftTab
// and settingsView are the values of Shift+Tab and of Ctrl+Alt+S.
EM_JS(void, web_listen, (int shiftTab, int settingsView), {
  var page = Module.molo;
  var push = page.push, at = page.at, allowSound = page.allowSound;

  // The keys without a printable character, by the DOM's name (web_name_key).
  var keys = page.keys;
  // The key's value (its code, plus its scan code times 256), or null for
  // a key that gives nothing.
  function keyOf(e) {
    var held = e.ctrlKey || e.altKey || e.metaKey;
    var key = null;
    if (typeof e.key != 'string') return null;
    if (/^Numpad[0-9]$/.test(e.code)) {
      // Keypad digits whatever NumLock says, as on the desktop.
      key = e.code.charCodeAt(6);
    } else if (keys.hasOwnProperty(e.key)) {
      key = keys[e.key];
    } else if (e.key.length == 1 && e.key >= ' ' && e.key <= '~' &&
               (!held || e.getModifierState('AltGraph'))) {
      key = e.key.charCodeAt(0);
    }
    // Shift+Tab is a key of its own, as on the PC.
    if (key !== null && e.key == 'Tab' && e.shiftKey) key = shiftTab;
    return key;
  }
  // What each key held down gave, by its place on the keyboard, so that
  // its release is told with that (Shift may have changed in between).
  var down = {};
  window.addEventListener('keyup', function(e) {
    if (!down.hasOwnProperty(e.code)) return;
    push(5, down[e.code], 0, 0);
    delete down[e.code];
  });
  window.addEventListener('blur', function() {
    down = {};
    push(6, 0, 0, 0);
  });
  window.addEventListener('keydown', function(e) {
    allowSound();
    var held = e.ctrlKey || e.altKey || e.metaKey;
    // Ctrl+Alt+S: an adult's view of the settings.
    if (e.ctrlKey && e.altKey && e.code == 'KeyS') {
      e.preventDefault();
      if (!e.repeat) push(1, settingsView, 0, 0);
      return;
    }
    var key = keyOf(e);
    if (key === null) return;
    // Ours, so not the browser's: F1 opens no help, Backspace goes nowhere,
    // arrows and Space scroll nothing. With Ctrl, Alt or Meta the browser
    // keeps its own shortcuts.
    if (!held || e.getModifierState('AltGraph')) e.preventDefault();
    // A key held down comes again marked, for the program to drop while
    // repeats are off.
    var value = key;
    if (!e.repeat && e.code) down[e.code] = value;
    // A first press is held until its release comes (131072).
    push(1, value + (e.repeat ? 65536 : (e.code ? 131072 : 0)), 0, 0);
  });

  // Mouse buttons of the DOM (0 left, 1 middle, 2 right) as button bits.
  var bits = [1, 4, 2];
  // Presses count anywhere on the page: beside the picture they land on its
  // edge. Releases are taken from the whole window, so a button let go
  // outside the page is still let go.
  window.addEventListener('mousedown', function(e) {
    allowSound();
    if (e.button > 2) return;
    // No text selection, no middle-button scrolling; the keys still come
    // here when the page sits in a frame of another page.
    e.preventDefault();
    window.focus();
    var p = at(e.clientX, e.clientY);
    push(2, bits[e.button], p[0], p[1]);
  });
  window.addEventListener('mouseup', function(e) {
    if (e.button > 2) return;
    var p = at(e.clientX, e.clientY);
    push(3, bits[e.button], p[0], p[1]);
  });
  window.addEventListener('mousemove', function(e) {
    var p = at(e.clientX, e.clientY);
    push(4, 0, p[0], p[1]);
  });
  // The right button means "leave", never the browser's menu.
  window.addEventListener('contextmenu', function(e) { e.preventDefault(); });

  // One finger is the left button; the page neither scrolls nor zooms.
  var finger = null;
  function touchOf(list) {
    for (var i = 0; i < list.length; ++i)
      if (list[i].identifier === finger) return list[i];
    return null;
  }
  window.addEventListener('touchstart', function(e) {
    e.preventDefault();
    window.focus();
    if (finger !== null) return;
    var t = e.changedTouches[0];
    finger = t.identifier;
    var p = at(t.clientX, t.clientY);
    push(2, 1, p[0], p[1]);
  }, {passive: false});
  window.addEventListener('touchmove', function(e) {
    e.preventDefault();
    var t = touchOf(e.changedTouches);
    if (t === null) return;
    var p = at(t.clientX, t.clientY);
    push(4, 0, p[0], p[1]);
  }, {passive: false});
  function touchEnd(e) {
    e.preventDefault();
    // Browsers count the end of a touch, not its start, as leave to sound.
    allowSound();
    var t = touchOf(e.changedTouches);
    if (t === null) return;
    finger = null;
    var p = at(t.clientX, t.clientY);
    push(3, 1, p[0], p[1]);
  }
  window.addEventListener('touchend', touchEnd, {passive: false});
  window.addEventListener('touchcancel', touchEnd, {passive: false});
});

// web_take_event: the oldest queued record into four integers; 0 when none.
EM_JS(int, web_take_event, (int* record), {
  var q = Module.molo.queue;
  if (q.length == 0) return 0;
  var at = record >> 2;
  for (var i = 0; i < 4; ++i) HEAP32[at + i] = q[i];
  q.splice(0, 4);
  return 1;
});

namespace {

// The keys the DOM names that give a key of their own.
struct DomKey {
  const char* name;
  std::string key;
};
const DomKey kDomKeys[] = {
    {"Enter", kKeyEnter},      {"Escape", kKeyEsc},         {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},          {"F1", FunctionKey(1)},      {"F2", FunctionKey(2)},
    {"F3", FunctionKey(3)},    {"F4", FunctionKey(4)},      {"F5", FunctionKey(5)},
    {"F6", FunctionKey(6)},    {"F7", FunctionKey(7)},      {"F8", FunctionKey(8)},
    {"F9", FunctionKey(9)},    {"F10", FunctionKey(10)},    {"ArrowUp", kKeyUp},
    {"ArrowDown", kKeyDown},   {"ArrowLeft", kKeyLeft},     {"ArrowRight", kKeyRight},
    {"Home", kKeyHome},        {"End", kKeyEnd},            {"PageUp", kKeyPageUp},
    {"PageDown", kKeyPageDown}, {"Insert", kKeyInsert},     {"Delete", kKeyDelete},
};

}  // namespace

namespace platform::web {

void ListenToPage() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  for (const DomKey& row : kDomKeys) web_name_key(row.name, KeyNumber(row.key));
  web_listen(KeyNumber(kKeyShiftTab), KeyNumber(kKeySettingsView));
}

// TakeEvents: everything the page queued, into the shared input state.
// True when there was anything.
bool TakeEvents() {
  bool any = false;
  int record[4];
  while (web_take_event(record)) {
    any = true;
    int value = record[1], x = record[2], y = record[3];
    switch (record[0]) {
      case kKeyEvent:
      case kKeyUpEvent: {
        const int code = value & 255, scan = value >> 8 & 255;
        const std::string key = code != 0 ? std::string(1, static_cast<char>(code)) : ScanKey(scan);
        if (record[0] == kKeyUpEvent) {
          platform::input::PostKeyUp(key);
        } else if ((value >> 16 & 1) != 0) {
          if (platform::KeyRepeat()) platform::input::PostKey(key);
        } else if ((value >> 17 & 1) != 0) {
          platform::input::PostKeyDown(key);
        } else {
          platform::input::PostKey(key);
        }
        break;
      }
      case kBlurEvent:
        platform::input::ReleaseKeys();
        break;
      case kPressEvent:
        platform::input::PostButton(value, true, x, y);
        break;
      case kReleaseEvent:
        platform::input::PostButton(value, false, x, y);
        break;
      case kMoveEvent:
        platform::input::PostMotion(x, y);
        break;
      default:
        break;
    }
  }
  return any;
}

}  // namespace platform::web
