// The browser back-end: the picture on the page's canvas, the browser's
// clock, fatal stops shown in the page (the keys, mouse and touch are
// web_events.cpp's, the tones web_sound.cpp's, through the audio context set
// up here). Built with Emscripten (tools/web-build.sh); the page is
// platform/web/index.html. Sections: the page side (JavaScript), state,
// present, pump, display calls, clock and stops.
//
// LIMITATIONS: no text console to return to (closing the display blanks the
// canvas, and the game starts again); the pointer is the browser's own arrow,
// hidden over the page while the program hides it; one finger acts as the
// left button, others are ignored; typed characters outside printable ASCII
// give nothing; keys held with Ctrl, Alt or Meta stay the browser's; no tone
// sounds before the first key, click or touch (browsers allow sound only
// from then on); a tab in the background gets no frames and few timers, so
// the program all but stops there; kiosk mode cannot keep a tab from being
// closed, so no key asks the program to leave either.
//
// Yielding: the program's loops poll without pause, so every pump may hand
// control back to the browser (Asyncify unwinds the whole call stack and
// rewinds it later). A yield costs about 4 ms whatever is asked for, so the
// pump yields at every call only when everything drawn is on the screen, and
// at most every kBusyYieldMs while the program is drawing. A loop that only
// polls for input waits for the next event instead, and a timed wait rests
// (Rest) until its time is up or input comes, so an idle page costs next to
// nothing.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/input.h"
#include "platform/overlay.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "platform/vga_palette.h"
#include "platform/web/web_events.h"

// --- The page side -------------------------------------------------------------
// The page holds a canvas with id "screen", an element with id "message"
// for texts over it, and moloStopped(text), which shows a fatal stop there.

// web_open: the canvas, its 2D context and the page's state (set up once);
// push, at and allowSound are the listeners' (web_events.cpp).
EM_JS(void, web_open, (int width, int height), {
  if (Module.molo) return;
  var canvas = document.getElementById('screen');
  canvas.width = width;
  canvas.height = height;
  var page = {
    canvas: canvas,
    context: canvas.getContext('2d', {alpha: false}),
    image: null,
    queue: [],
    // Woken by the next queued record while the program waits for input.
    wake: null,
    framePending: false,
    audio: null,
    toneEnd: 0,
    toneEnds: [],
  };
  Module.molo = page;

  function push(kind, value, x, y) {
    var q = page.queue;
    // Moves in a row only matter by the last one; a program that is busy
    // for a while must not find thousands of them.
    var n = q.length;
    if (kind == 4 && n >= 4 && q[n - 4] == 4) {
      q[n - 2] = x;
      q[n - 1] = y;
    } else if (n < 4096) {
      q.push(kind, value, x, y);
    }
    if (page.wake) page.wake();
  }
  // Page position to screen pixel: the canvas is scaled by CSS, so its box
  // on the page is the whole picture.
  function at(clientX, clientY) {
    var box = canvas.getBoundingClientRect();
    return [Math.floor((clientX - box.left) * width / box.width),
            Math.floor((clientY - box.top) * height / box.height)];
  }
  // A running audio context costs CPU even when silent, so it is suspended
  // a second after the last tone; the next tone resumes it.
  page.hushLater = function(ms) {
    clearTimeout(page.hush);
    page.hush = setTimeout(function() {
      if (page.audio.state == 'running') page.audio.suspend().catch(function() {});
    }, ms);
  };
  // Sound may start only inside a handler of the child's own input; from
  // then on the page may resume it at any time.
  function allowSound() {
    try {
      if (!page.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        page.audio = new Context();
        page.gain = page.audio.createGain();
        // A square wave at full scale is harsh; this is a comfortable loudness.
        page.gain.gain.value = 0.12;
        page.gain.connect(page.audio.destination);
      }
      if (page.audio.state == 'suspended') page.audio.resume().catch(function() {});
      page.hushLater(Math.max(0, page.toneEnd - page.audio.currentTime) * 1000 + 1000);
    } catch (e) {
    }
  }
  page.push = push;
  page.at = at;
  page.allowSound = allowSound;
});

// web_present: the RGBA picture in wasm memory onto the canvas. The next
// animation frame frees the slot again, so the canvas changes at most once
// per frame.
EM_JS(void, web_present, (const void* rgba, int width, int height), {
  var page = Module.molo;
  if (!page.image || page.image.data.buffer !== HEAPU8.buffer || page.imageAt !== rgba) {
    page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    page.imageAt = rgba;
  }
  page.context.putImageData(page.image, 0, 0);
  // When the first picture reached the page, for the benchmark; the page
  // then starts what may wait until the game shows (the offline worker).
  if (Module.firstFrameAt === undefined) {
    Module.firstFrameAt = performance.now();
    if (Module.firstFrame) setTimeout(Module.firstFrame, 0);
  }
  page.framePending = true;
  requestAnimationFrame(function() { page.framePending = false; });
});

EM_JS(int, web_frame_pending, (), { return Module.molo.framePending ? 1 : 0; });

// web_wait_frame: yields until the next animation frame, or ms at most (a
// tab in the background gets no frames).
EM_ASYNC_JS(void, web_wait_frame, (int ms), {
  var page = Module.molo;
  await new Promise(function(resolve) {
    var timer = setTimeout(function() {
      page.framePending = false;
      resolve();
    }, ms);
    requestAnimationFrame(function() {
      clearTimeout(timer);
      page.framePending = false;
      resolve();
    });
  });
});

// web_wait_input: yields until something is queued, or ms at most.
EM_ASYNC_JS(void, web_wait_input, (int ms), {
  var page = Module.molo;
  if (page.queue.length > 0) return;
  await new Promise(function(resolve) {
    var timer = setTimeout(function() {
      page.wake = null;
      resolve();
    }, ms);
    page.wake = function() {
      clearTimeout(timer);
      page.wake = null;
      resolve();
    };
  });
});

// The big pointer: the arrow at twice its size, drawn with sharp edges,
// its tip (the hot spot) at the top-left corner.
EM_JS(void, web_show_pointer, (int shown, int big), {
  var arrow = "url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='24' height='36' " +
              "shape-rendering='crispEdges'%3E%3Cpolygon points='1,1 1,30 7,24 12,34 16,32 11,22 21,22' " +
              "fill='white' stroke='black' stroke-width='2'/%3E%3C/svg%3E\") 0 0, default";
  Module.molo.canvas.style.cursor = shown ? (big ? arrow : 'default') : 'none';
});

// web_close: the canvas black and the browser's pointer back, until the
// game opens the display again.
EM_JS(void, web_close, (), {
  var page = Module.molo;
  if (!page) return;
  page.context.fillStyle = '#000';
  page.context.fillRect(0, 0, page.canvas.width, page.canvas.height);
  page.canvas.style.cursor = 'default';
});

// web_clock: seconds since local midnight. The calendar is asked once per
// second; the milliseconds come from the clock itself.
EM_JS(double, web_clock, (), {
  var clock = Module.moloClock || (Module.moloClock = {second: -1, base: 0});
  var now = Date.now();
  var second = Math.floor(now / 1000);
  if (second != clock.second) {
    var d = new Date(second * 1000);
    clock.second = second;
    clock.base = d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds();
  }
  return clock.base + (now - second * 1000) / 1000;
});

// web_fatal: the message in the page over the canvas and in the console, as
// the page shows the stops the program cannot report itself.
// The files the page brings after the first picture (index.html's
// moloLaterFiles, which begins to fetch them if it has not yet): whether
// they are still to come, and the wait for them. Where they cannot be had
// the page says so, with its reload button, and the game waits on.
EM_JS(int, web_later_files_due, (), { return moloLaterFilesIn() ? 0 : 1; });
EM_ASYNC_JS(void, web_wait_later_files, (), { await moloLaterFiles(); });

EM_JS(void, web_fatal, (const char* text), { moloStopped(UTF8ToString(text)); });

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

// --- State -----------------------------------------------------------------------

using platform::picture::drawnSincePump;
using platform::picture::palette;
using platform::picture::paletteChanged;
using platform::picture::pixels;
using platform::picture::pixelsChanged;

// What the canvas is given: bytes red, green, blue, alpha in memory order.
std::array<std::uint32_t, kScreenWidth * kScreenHeight> rgba;
bool displayOpen = false;

// The program rested (Rest) since the last pump: that pump need not yield.
bool restedSincePump = false;
// The last pump took input from the page.
bool inputAtLastPump = false;
// The browser's pointer as last set: shown or hidden.
int pointerShown = -1;

// While drawing, the program runs this long at most between two yields, so
// the page keeps getting frames and input.
constexpr double kBusyYieldMs = 16;
// A program that polls for input without reading the clock for this long
// only waits for the child: its pumps wait for the next event, this long at
// most.
constexpr double kInputOnlyMs = 50;
constexpr int kEventWaitMs = 100;
// A frame comes at least this often, except in a tab in the background.
constexpr int kFrameWaitMs = 100;
// Timers fire a little late; Rest ends this much before its time, so that
// timed waits end on time.
constexpr double kRestMarginMs = 2;
double lastYield = 0;
double lastClockRead = 0;

// --- Present -----------------------------------------------------------------------

// Present: the framebuffer through the current palette onto the canvas.
void Present() {
  std::array<std::uint32_t, platform::kColours> colours;
  for (int c = 0; c < platform::kColours; ++c)
    colours[c] = 0xFF000000u | std::uint32_t(platform::EightBitLevel(palette[c][2])) << 16 |
                 std::uint32_t(platform::EightBitLevel(palette[c][1])) << 8 |
                 std::uint32_t(platform::EightBitLevel(palette[c][0]));
  // Plain pointers: the loop runs over every pixel at every frame.
  const std::uint8_t* from = pixels.data();
  const std::uint32_t* colour = colours.data();
  std::uint32_t* to = rgba.data();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) to[i] = colour[from[i] & 15];
  // The overlay over the picture, only on the rows it covers.
  int first, last;
  platform::overlay::CoveredRows(first, last);
  for (int y = std::max(first, 0); y <= last; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (int shade = platform::overlay::ShadeAt(x, y); shade != platform::kShadeNone) {
        std::uint8_t red, green, blue;
        platform::overlay::ShadeColour(shade, red, green, blue);
        to[y * kScreenWidth + x] = 0xFF000000u | std::uint32_t(blue) << 16 | std::uint32_t(green) << 8 | red;
      }
  web_present(rgba.data(), kScreenWidth, kScreenHeight);
  pixelsChanged = paletteChanged = false;
}

// SyncPointer: the browser's pointer shown while the program shows its own.
void SyncPointer() {
  int shown = platform::input::PointerCounter() == 0 ? 1 : 0;
  // The size counts as part of what was set: big is 2 more.
  if (platform::BigPointer() && shown) shown += 2;
  if (shown == pointerShown) return;
  pointerShown = shown;
  web_show_pointer(shown & 1, shown >> 1);
}

void Yield(int ms) {
  emscripten_sleep(ms);
  lastYield = emscripten_get_now();
}

}  // namespace

namespace platform {

// --- Pump --------------------------------------------------------------------------

// Pump: takes the queued events; presents when something changed and this
// animation frame has not had a picture yet. A palette change, or a picture
// left over while the program no longer draws, waits for the next frame, so
// that fades run at the display's pace and nothing is left unshown. Then it
// yields: with everything shown at every call (waiting for the next event
// when the program only polls for input; not at all right after a Rest),
// while drawing at most every kBusyYieldMs, and not at all right after
// events came in.
void Pump(PumpReason reason) {
  bool rested = restedSincePump;
  restedSincePump = false;
  if (!displayOpen) {
    if (!rested) Yield(0);
    return;
  }
  double now = emscripten_get_now();
  if (reason == PumpReason::kClockRead) lastClockRead = now;
  bool drawn = drawnSincePump;
  drawnSincePump = false;
  // Input taken at the last pump is read by the program at its next poll,
  // which may be of the other kind (a key taken at a pointer read): this
  // pump must not wait for more input before the program has read it.
  bool news = web::TakeEvents();
  const bool takenBefore = inputAtLastPump;
  inputAtLastPump = news;
  news = news || takenBefore;
  SyncPointer();
  bool yielded = false;
  if (pixelsChanged || paletteChanged) {
    if (web_frame_pending() && (paletteChanged || !drawn)) {
      web_wait_frame(kFrameWaitMs);
      lastYield = emscripten_get_now();
      yielded = true;
      if (web::TakeEvents()) news = inputAtLastPump = true;
    }
    if (!web_frame_pending()) Present();
  }
  if (news || yielded) return;
  if (!drawn && !pixelsChanged && !paletteChanged) {
    if (now - lastClockRead >= kInputOnlyMs) {
      web_wait_input(kEventWaitMs);
      lastYield = emscripten_get_now();
    } else if (!rested) {
      Yield(0);
    }
  } else if (now - lastYield >= kBusyYieldMs) {
    Yield(0);
  }
}

// Rest: yields until the time is up, a picture waiting for its frame slot is
// due, or input arrives, whichever comes first.
void Rest(double seconds) {
  restedSincePump = true;
  int ms = static_cast<int>(seconds * 1000 - kRestMarginMs);
  if (ms < 1) return;
  if (!displayOpen) {
    Yield(ms);
    return;
  }
  if (pixelsChanged || paletteChanged) {
    // With the slot free the next pump shows the picture at once.
    if (web_frame_pending()) web_wait_frame(ms < kFrameWaitMs ? ms : kFrameWaitMs);
  } else {
    web_wait_input(ms);
  }
  lastYield = emscripten_get_now();
}

// --- Display calls -----------------------------------------------------------------

void OpenDisplay() {
  pixels.fill(0);
  palette = kVgaPalette;
  pixelsChanged = true;
  drawnSincePump = true;
  pointerShown = -1;
  web_open(kScreenWidth, kScreenHeight);
  web::ListenToPage();
  displayOpen = true;
}

void CloseDisplay() {
  if (!displayOpen) return;
  displayOpen = false;
  web_close();
}

bool DisplayIsOpen() { return displayOpen; }

// The page decides the canvas's size; full screen is the browser's to grant.
void ChooseDisplayMode(int) {}

// A page that ended would stay black: the game starts again instead.
bool StartsAgainAfterEnd() { return true; }

// The files come with the page, into the current folder.
std::string ProgramFolder() { return ""; }

bool WaitForLaterFiles() {
  if (!web_later_files_due()) return false;
  web_wait_later_files();
  return true;
}

// --- Clock and stops ---------------------------------------------------------------

double ClockSeconds() { return web_clock(); }

void FatalStop(const std::string& message) {
  CloseDisplay();
  web_fatal(message.c_str());
  // Ends the run for good: nothing wakes the program again.
  emscripten_force_exit(1);
}

}  // namespace platform
