// Fuzzes the help text: arbitrary bytes as "help.txt" (UTF-8 or not), then
// every help page shown and closed. No line may keep more than the panel
// shows, nothing may be drawn outside the panel's text area while a page is
// up, and the screen must come back exactly.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "toolkit/utf8.h"

namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;
// The panel, its grey inside and the cells the five lines are printed in
// (rows 13 to 17, columns 16 to 66).
constexpr int kPanelLeft = 110, kPanelTop = 185, kPanelRight = 530, kPanelBottom = 275;
constexpr int kTextLeft = 120, kTextTop = 192, kTextRight = 527, kTextBottom = 271;

std::vector<std::uint8_t> before;
bool pageUp = false;

// True when every pixel of the box is colour 0.
bool AllGrey(const std::uint8_t* now, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (now[y * kW + x] != 0) return false;
  return true;
}

// True when the screen outside the panel is as it was before the page.
bool SameOutsidePanel(const std::uint8_t* now) {
  for (int y = 0; y < kH; ++y) {
    const std::uint8_t* row = now + y * kW;
    const std::uint8_t* old = before.data() + y * kW;
    if (y < kPanelTop || y > kPanelBottom) {
      if (std::memcmp(row, old, kW) != 0) return false;
    } else if (std::memcmp(row, old, kPanelLeft) != 0 ||
               std::memcmp(row + kPanelRight + 1, old + kPanelRight + 1, kW - kPanelRight - 1) != 0) {
      return false;
    }
  }
  return true;
}

// Called at the page's first input poll: looks at the page, then closes it.
void CheckPageAndClose() {
  if (!pageUp) return;
  pageUp = false;
  const std::uint8_t* now = platform::Pixels();
  if (!SameOutsidePanel(now)) std::abort();
  // The grey around the text cells stays grey: above, below, left, right.
  const int greyLeft = kPanelLeft + 2, greyTop = kPanelTop + 2;
  const int greyRight = kPanelRight - 2, greyBottom = kPanelBottom - 2;
  if (!AllGrey(now, greyLeft, greyTop, greyRight, kTextTop - 1) ||
      !AllGrey(now, greyLeft, kTextBottom + 1, greyRight, greyBottom) ||
      !AllGrey(now, greyLeft, kTextTop, kTextLeft - 1, kTextBottom) ||
      !AllGrey(now, kTextRight + 1, kTextTop, greyRight, kTextBottom))
    std::abort();
  headless::QueueKey("x");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzWriteFile("help.txt", data, size);
  FuzzFreshScreen();
  FuzzInScratchFolder(LoadHelpText);
  if (state.helpLineCount < 0 || state.helpLineCount > kHelpLinesMax) std::abort();
  // A line keeps at most 51 characters (a cell each), of at most 4 bytes each.
  for (const std::string& line : state.helpLines)
    if (CharacterCount(line) > 51 || line.size() > 4 * 51) std::abort();
  // Something to restore under the panel.
  for (int i = 0; i < 64; ++i) DrawLine(i * 10, 0, 639 - i * 10, 479, i % 16);
  before.assign(platform::Pixels(), platform::Pixels() + kW * kH);
  headless::SetScriptSource(CheckPageAndClose);
  int lastPage = std::max(1, state.helpLineCount / 5);
  for (int page = 1; page <= 6; ++page) {
    int shown = page;
    pageUp = true;
    try {
      ShowHelpPage(shown);
    } catch (const headless::ScriptEnded&) {
      std::abort();  // the page did not close on a key
    }
    if (pageUp || !headless::ScriptIsEmpty()) std::abort();  // closed without its key
    if (shown != std::min(page, lastPage)) std::abort();
    if (std::memcmp(before.data(), platform::Pixels(), before.size()) != 0) std::abort();
  }
  return 0;
}
