// The headless back-end (see headless.h): framebuffer and palette in memory,
// a virtual clock, scripted input delivered as the program polls.
#include "platform/headless/headless.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include <zlib.h>

// PNGs are packed by zlib at its best level: stb's own packer leaves flat
// pictures such as the icons about twice as large.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* packedLength, int quality);
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8 0
#include <stb_image_write.h>

// ZlibCompress: data packed into a buffer from malloc (stb frees it), or
// null when zlib fails.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* packedLength, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* packed = static_cast<unsigned char*>(std::malloc(size));
  if (packed == nullptr) return nullptr;
  if (compress2(packed, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(packed);
    return nullptr;
  }
  *packedLength = static_cast<int>(size);
  return packed;
}

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "platform/platform.h"
#include "platform/vga_palette.h"

namespace {

using platform::kVgaPalette;

enum class StepKind { kKey, kPress, kRelease, kMove, kWait, kScreenshot, kLeave };
struct Step {
  StepKind kind;
  std::string text;
  int x = 0, y = 0, buttons = 0;
  double seconds = 0;
};

std::array<std::uint8_t, platform::kScreenWidth * platform::kScreenHeight> pixels;
std::array<std::array<int, 3>, platform::kColours> palette = kVgaPalette;
bool open = false;
bool mousePresent = true;
double virtualClock = 0;
double speechCallTime = 0;
double longestRest = 0;
// Counted atomically: a watchdog thread of the monkey reads it.
std::atomic<long long> pumps = 0;
// Called at every clock read, for tests that look at the screen during a wait.
void (*clockWatch)() = nullptr;
void (*screenshotTaker)(const std::string& path) = nullptr;
int settle = 0;             // input polls in a row, no clock read between
double idleSince = -1;      // when the script was found empty at an input poll
double waitUntil = -1;      // a wait step in progress
int heldButtons = 0;
int mouseX = platform::kScreenWidth / 2, mouseY = platform::kScreenHeight / 2;
double lastInputPoll = 0;  // virtual clock at the last input poll
void (*scriptSource)() = nullptr;
std::deque<Step> script;
// Timed taps: a press (buttons) or a release (0) at a virtual time, or a
// key when key is not empty.
struct TimedButtons {
  double at;
  int x, y, buttons;
  std::string key;
};
std::deque<TimedButtons> taps;
std::vector<headless::Sound> sounds;
std::vector<headless::Speech> speeches;
std::string speechLanguage = "en";
std::vector<std::pair<std::string, std::string>> pageParameters;
std::vector<headless::PaletteChange> paletteChanges;

double Wrap(double t) { return std::fmod(t, 86400.0); }

// Hands the next step of the script to the program.
void DeliverStep() {
  Step step = script.front();
  script.pop_front();
  // A screenshot or a wait hands nothing to the program, so the next step
  // need not wait for it to settle again.
  if (step.kind != StepKind::kScreenshot && step.kind != StepKind::kWait) settle = 0;
  switch (step.kind) {
    case StepKind::kKey:
      platform::input::PostKey(step.text);
      break;
    case StepKind::kPress:
      mouseX = step.x;
      mouseY = step.y;
      if (!mousePresent) break;
      for (int bit : {platform::kButtonLeft, platform::kButtonRight, platform::kButtonMiddle})
        if (step.buttons & bit) {
          heldButtons |= bit;
          platform::input::PostButton(bit, true, mouseX, mouseY);
        }
      break;
    case StepKind::kRelease:
      for (int bit : {platform::kButtonLeft, platform::kButtonRight, platform::kButtonMiddle})
        if (heldButtons & bit) platform::input::PostButton(bit, false, mouseX, mouseY);
      heldButtons = 0;
      break;
    case StepKind::kMove:
      mouseX = step.x;
      mouseY = step.y;
      platform::input::PostMotion(mouseX, mouseY);
      break;
    case StepKind::kWait:
      waitUntil = virtualClock + step.seconds;
      break;
    case StepKind::kLeave:
      platform::input::PostLeaveRequest();
      break;
    case StepKind::kScreenshot:
      if (screenshotTaker)
        screenshotTaker(step.text);
      else if (!headless::SavePng(step.text))
        std::fprintf(stderr, "headless: cannot write %s\n", step.text.c_str());
      break;
  }
}

void Queue(Step step) { script.push_back(std::move(step)); }

// Hands over the timed taps that are due.
void DeliverTaps() {
  while (!taps.empty() && taps.front().at <= virtualClock) {
    TimedButtons tap = taps.front();
    taps.pop_front();
    // A key goes down (buttons 1) or comes up (0).
    if (!tap.key.empty()) {
      if (tap.buttons != 0) {
        platform::input::PostKeyDown(tap.key);
      } else {
        platform::input::PostKeyUp(tap.key);
      }
      continue;
    }
    mouseX = tap.x;
    mouseY = tap.y;
    if (!mousePresent) continue;
    for (int bit : {platform::kButtonLeft, platform::kButtonRight, platform::kButtonMiddle}) {
      if (tap.buttons != 0 && (tap.buttons & bit)) {
        heldButtons |= bit;
        platform::input::PostButton(bit, true, mouseX, mouseY);
      }
      if (tap.buttons == 0 && (heldButtons & bit)) platform::input::PostButton(bit, false, mouseX, mouseY);
    }
    if (tap.buttons == 0) heldButtons = 0;
  }
}

}  // namespace

namespace platform {

void OpenDisplay() {
  pixels.fill(0);
  palette = kVgaPalette;
  open = true;
}

void CloseDisplay() { open = false; }

// Nothing to choose: the picture is in memory either way.
void ChooseDisplayMode(int) {}

// Tests and tools find their files where they say, never beside themselves.
std::string ProgramFolder() { return ""; }
bool WaitForLaterFiles() { return false; }
bool DisplayIsOpen() { return open; }
bool StartsAgainAfterEnd() { return false; }
std::uint8_t* Pixels() { return pixels.data(); }
void MarkPixelsChanged() {}

void SetPaletteLevels(int colour, int red, int green, int blue) {
  if (colour < 0 || colour >= kColours) return;
  palette[colour] = {red & 63, green & 63, blue & 63};
  paletteChanges.push_back({virtualClock, colour, red & 63, green & 63, blue & 63});
}

void GetPaletteLevels(int colour, int& red, int& green, int& blue) {
  const auto& level = palette[colour & 15];
  red = level[0];
  green = level[1];
  blue = level[2];
}

void Pump(PumpReason reason) {
  ++pumps;
  virtualClock = Wrap(virtualClock + 0.001);
  DeliverTaps();
  if (reason == PumpReason::kClockRead) {
    if (clockWatch != nullptr) clockWatch();
    settle = 0;
    double quiet = virtualClock - lastInputPoll;
    if (quiet < 0) quiet += 86400.0;
    if (quiet > headless::kNoInputLimitSeconds) throw headless::Stalled{virtualClock};
    return;
  }
  lastInputPoll = virtualClock;
  if (script.empty() && scriptSource != nullptr) scriptSource();
  ++settle;
  if (waitUntil >= 0) {
    // A wait step: time passes, and wraps at midnight like the real clock.
    double left = waitUntil - virtualClock;
    if (left > 0 && left < 86400.0 - 1) return;
    waitUntil = -1;
  }
  if (!script.empty()) {
    idleSince = -1;
    if (settle >= headless::kSettlePolls) DeliverStep();
    return;
  }
  if (idleSince < 0) idleSince = virtualClock;
  double idle = virtualClock - idleSince;
  if (idle < 0) idle += 86400.0;
  if (idle >= headless::kIdleLimitSeconds) throw headless::ScriptEnded{virtualClock};
}

// The virtual clock moves only with pumps, so resting changes nothing; the
// longest rest asked for is kept, for tests of when the program would sleep.
void Rest(double seconds) { longestRest = std::max(longestRest, seconds); }

void PlayTone(int hz, int ticks) { sounds.push_back({virtualClock, hz, ticks}); }
void Beep() { sounds.push_back({virtualClock, 0, 0}); }
void PlayTick() { sounds.push_back({virtualClock, -1, 0}); }
void Say(const std::string& text) {
  speeches.push_back({virtualClock, text, speechLanguage});
  virtualClock = Wrap(virtualClock + speechCallTime);
}
void StopSpeaking() {
  speeches.push_back({virtualClock, "", speechLanguage});
  virtualClock = Wrap(virtualClock + speechCallTime);
}
void SetSpeechLanguage(const std::string& voice, const std::string& /*tag*/) { speechLanguage = voice; }
void PrepareSpeech() {}
void SetVoiceWanted(bool) {}

bool HasVoice() { return true; }
void PageParameters(std::vector<std::pair<std::string, std::string>>& parameters) { parameters = pageParameters; }

bool FetchLanguageFile(const std::string& /*name*/, std::string& bytes, std::string& why) {
  bytes.clear();
  why = "the languages are built into this program";
  return false;
}
double ClockSeconds() { return virtualClock; }

void FatalStop(const std::string& message) {
  open = false;
  throw headless::FatalError{message};
}

}  // namespace platform

namespace headless {

void SetClockWatch(void (*watch)()) { clockWatch = watch; }

void Reset(double clockStart, bool withMouse) {
  clockWatch = nullptr;
  pixels.fill(0);
  palette = kVgaPalette;
  open = false;
  mousePresent = withMouse;
  virtualClock = Wrap(clockStart);
  pumps = 0;
  settle = 0;
  idleSince = waitUntil = -1;
  lastInputPoll = virtualClock;
  scriptSource = nullptr;
  heldButtons = 0;
  mouseX = platform::kScreenWidth / 2;
  mouseY = platform::kScreenHeight / 2;
  script.clear();
  taps.clear();
  sounds.clear();
  speeches.clear();
  speechLanguage = "en";
  pageParameters.clear();
  speechCallTime = 0;
  longestRest = 0;
  paletteChanges.clear();
  platform::input::ResetInput();
  platform::ClearOverlay();
  platform::SetBigPointer(false);
  platform::SetKeyRepeat(true);
  platform::SetKioskMode(false);
}

void QueueKey(const std::string& key) { Queue({StepKind::kKey, key}); }
void QueueText(const std::string& text) {
  for (char c : text) QueueKey(std::string(1, c));
}
void QueuePress(int x, int y, int buttons) { Queue({StepKind::kPress, "", x, y, buttons}); }
void QueueRelease() { Queue({StepKind::kRelease, ""}); }
void QueueMove(int x, int y) { Queue({StepKind::kMove, "", x, y}); }
void QueueClick(int x, int y, int buttons) {
  QueuePress(x, y, buttons);
  QueueRelease();
}
// Timed input goes in time order, after what is due at the same moment.
void QueueTimed(const TimedButtons& timed) {
  auto later = std::find_if(taps.begin(), taps.end(), [&](const TimedButtons& tap) { return tap.at > timed.at; });
  taps.insert(later, timed);
}
void QueueTapAt(double at, int x, int y, int buttons, double hold) {
  QueueTimed({at, x, y, buttons, ""});
  QueueTimed({at + hold, x, y, 0, ""});
}
void QueueKeyAt(double at, const std::string& key, double hold) {
  QueueTimed({at, 0, 0, 1, key});
  QueueTimed({at + hold, 0, 0, 0, key});
}
void QueueLeaveRequest() { Queue({StepKind::kLeave, ""}); }
void QueueWait(double seconds) { Queue({StepKind::kWait, "", 0, 0, 0, seconds}); }
void QueueScreenshot(const std::string& path) { Queue({StepKind::kScreenshot, path}); }
bool ScriptIsEmpty() { return script.empty(); }
void SetScriptSource(void (*refill)()) { scriptSource = refill; }

bool KeyByName(const std::string& name, std::string& key) {
  // The scripts' short names of four keys.
  const std::pair<const char*, const std::string*> kShortNames[] = {
      {"PgUp", &kKeyPageUp}, {"PgDn", &kKeyPageDown}, {"Ins", &kKeyInsert}, {"Del", &kKeyDelete}};
  for (const NamedKey& named : kNamedKeys)
    if (name == named.name) {
      key = named.key;
      return true;
    }
  for (const auto& [shortName, named] : kShortNames)
    if (name == shortName) {
      key = *named;
      return true;
    }
  if (name.size() == 1) {
    key = name;
    return true;
  }
  return false;
}

const std::vector<Sound>& Sounds() { return sounds; }
void ClearSounds() { sounds.clear(); }
const std::vector<Speech>& Speeches() { return speeches; }
void ClearSpeeches() { speeches.clear(); }
void SetPageParameters(const std::vector<std::pair<std::string, std::string>>& parameters) {
  pageParameters = parameters;
}
void SetSpeechCallTime(double seconds) { speechCallTime = seconds; }
const std::vector<PaletteChange>& PaletteChanges() { return paletteChanges; }
double Now() { return virtualClock; }
double LongestRest() { return longestRest; }
void ClearRests() { longestRest = 0; }
long long PumpCount() { return pumps; }

int Pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= platform::kScreenWidth || y >= platform::kScreenHeight) return -1;
  return pixels[y * platform::kScreenWidth + x];
}

void SetScreenshotTaker(void (*take)(const std::string& path)) { screenshotTaker = take; }

bool SavePng(const std::string& path) { return SavePng(path, ScreenRgb()); }

bool SavePng(const std::string& path, const std::vector<unsigned char>& rgb) {
  if (rgb.size() != pixels.size() * 3) return false;
  return stbi_write_png(path.c_str(), platform::kScreenWidth, platform::kScreenHeight, 3, rgb.data(),
                        platform::kScreenWidth * 3) != 0;
}

std::vector<unsigned char> ScreenRgb() {
  std::vector<unsigned char> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) {
      int level = palette[pixels[i]][c];
      rgb[i * 3 + c] = static_cast<unsigned char>((level * 255 + 31) / 63);
    }
  // The overlay over the picture, as the windowed back-ends show it.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int x = static_cast<int>(i % platform::kScreenWidth), y = static_cast<int>(i / platform::kScreenWidth);
    if (int shade = platform::overlay::ShadeAt(x, y); shade != platform::kShadeNone)
      platform::overlay::ShadeColour(shade, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  return rgb;
}

}  // namespace headless
