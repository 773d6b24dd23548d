// The marks over the picture (see marks.h): each change lays all of them
// out again on the platform's overlay, the band first, the symbol last.
#include "toolkit/marks.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace {

bool frameShown = false;
int frameX1 = 0, frameY1 = 0, frameX2 = 0, frameY2 = 0;
int symbolShown = kNoSymbol;
int bandShade = platform::kShadeNone;

// A ring of the given thickness whose inner edge lies distance pixels
// outside the box.
void Ring(int x1, int y1, int x2, int y2, int distance, int thickness, int shade) {
  const int ox1 = x1 - distance - thickness + 1, oy1 = y1 - distance - thickness + 1;
  const int ox2 = x2 + distance + thickness - 1, oy2 = y2 + distance + thickness - 1;
  platform::FillOverlayBox(ox1, oy1, ox2, y1 - distance, shade);
  platform::FillOverlayBox(ox1, y2 + distance, ox2, oy2, shade);
  platform::FillOverlayBox(ox1, oy1, x1 - distance, oy2, shade);
  platform::FillOverlayBox(x2 + distance, oy1, ox2, oy2, shade);
}

// A straight stroke from (x1, y1) to (x2, y2), pen pixels square.
void Stroke(int x1, int y1, int x2, int y2, int pen, int shade) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) {
    const int x = x1 + (x2 - x1) * i / steps;
    const int y = y1 + (y2 - y1) * i / steps;
    platform::FillOverlayBox(x - pen / 2, y - pen / 2, x + pen / 2, y + pen / 2, shade);
  }
}

// The symbol: a white square with a black edge, the tick or the cross black in it.
void LayOutSymbol() {
  const int l = kSymbolLeft, t = kSymbolTop, r = kSymbolLeft + kSymbolSize - 1, b = kSymbolTop + kSymbolSize - 1;
  platform::FillOverlayBox(l, t, r, b, platform::kShadeBlack);
  platform::FillOverlayBox(l + 4, t + 4, r - 4, b - 4, platform::kShadeWhite);
  struct Line {
    int x1, y1, x2, y2;
  };
  // From the square's top-left corner.
  constexpr Line kTick[] = {
      // From    To
      {16, 42, 32, 60},  // short stroke, down to the bottom
      {32, 60, 64, 18},  // long stroke, up to the right
  };
  constexpr Line kCross[] = {
      // From    To
      {18, 18, 62, 62},  // down to the right
      {62, 18, 18, 62},  // down to the left
  };
  for (const Line& line : symbolShown == kTickSymbol ? kTick : kCross)
    Stroke(l + line.x1, t + line.y1, l + line.x2, t + line.y2, 9, platform::kShadeBlack);
}

void LayOut() {
  platform::ClearOverlay();
  if (bandShade != platform::kShadeNone) {
    Ring(kBorderBandWidth, kBorderBandWidth, platform::kScreenWidth - 1 - kBorderBandWidth,
         platform::kScreenHeight - 1 - kBorderBandWidth, 1, kBorderBandWidth, bandShade);
  }
  if (frameShown) {
    Ring(frameX1, frameY1, frameX2, frameY2, 2, 2, platform::kShadeYellow);
    Ring(frameX1, frameY1, frameX2, frameY2, 4, 2, platform::kShadeBlack);
  }
  if (symbolShown != kNoSymbol) LayOutSymbol();
}

}  // namespace

void ShowFocusFrame(int x1, int y1, int x2, int y2) {
  if (frameShown && x1 == frameX1 && y1 == frameY1 && x2 == frameX2 && y2 == frameY2) return;
  frameShown = true;
  frameX1 = x1;
  frameY1 = y1;
  frameX2 = x2;
  frameY2 = y2;
  LayOut();
}

void HideFocusFrame() {
  if (!frameShown) return;
  frameShown = false;
  LayOut();
}

bool FocusFrameShown() { return frameShown; }

void FocusFrameBox(int& x1, int& y1, int& x2, int& y2) {
  x1 = frameX1;
  y1 = frameY1;
  x2 = frameX2;
  y2 = frameY2;
}

void ShowAnswerSymbol(int symbol) {
  if (symbol == symbolShown) return;
  symbolShown = symbol;
  LayOut();
}

void ShowBorderBand(int shade) {
  if (shade == bandShade) return;
  bandShade = shade;
  LayOut();
}
