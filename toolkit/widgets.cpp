// The shared widgets: bevelled frames, the icons, the go-on button,
// seven-segment digits and the answer signals. (The emblem has its own file.)
//
// Sections: frames, icons, go-on button, digits, answer signals.
#include "toolkit/widgets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "toolkit/digits.h"
#include "toolkit/drawstring.h"
#include "toolkit/marks.h"
#include "toolkit/pointer.h"
#include "toolkit/presses.h"
#include "toolkit/screen.h"
#include "toolkit/spoken_names.h"
#include "toolkit/speech.h"
#include "toolkit/targets.h"

namespace {

constexpr int kLightEdge = 15;
constexpr int kDarkEdge = 8;
constexpr int kFrameOutline = 14;

// The bevel of a frame: three light lines along the top and the left, then
// three dark ones along the bottom and the right. The dark lines come last so
// that they win where the two meet, which mitres the corners.
void DrawBevel(int x, int y, int w, int h, int topLeftColour, int bottomRightColour) {
  struct Line {
    int x1, y1, x2, y2;
    bool topLeft;
  };
  const Line kLines[] = {
      // From            To                  Top-left side
      {x, y, x + w, y, true},                              // top, outer
      {x, y + 1, x + w, y + 1, true},                      // top, middle
      {x, y + 2, x + w, y + 2, true},                      // top, inner
      {x, y, x, y + h, true},                              // left, outer
      {x + 1, y, x + 1, y + h, true},                      // left, middle
      {x + 2, y, x + 2, y + h, true},                      // left, inner
      {x, y + h, x + w, y + h, false},                     // bottom, outer
      {x + 1, y + h - 1, x + w, y + h - 1, false},         // bottom, middle
      {x + 2, y + h - 2, x + w, y + h - 2, false},         // bottom, inner
      {x + w, y, x + w, y + h, false},                     // right, outer
      {x + w - 1, y + 1, x + w - 1, y + h - 1, false},     // right, middle
      {x + w - 2, y + 2, x + w - 2, y + h - 2, false},     // right, inner
  };
  for (const Line& line : kLines)
    DrawLine(line.x1, line.y1, line.x2, line.y2, line.topLeft ? topLeftColour : bottomRightColour);
}

}  // namespace

// --- Frames -------------------------------------------------------------------

void DrawRaisedFrame(int x, int y, int width, int height) {
  DrawBevel(x, y, width, height, kLightEdge, kDarkEdge);
  DrawBox(x - 1, y - 1, x + width + 1, y + height + 1, kFrameOutline);
}

void DrawSunkenFrame(int x, int y, int width, int height) {
  DrawBevel(x, y, width, height, kDarkEdge, kLightEdge);
}

// --- Icons ----------------------------------------------------------------------
// Each icon starts its figure strings from (x, y) in its outline colour and
// ends with a fill inside the outline.

void DrawEnterArrow(int x, int y) {
  SetPixel(x, y, 6);
  RunDrawString("R10D20L20D5H10E10D5R10U10BR3BD3P2,6");
}

void DrawBackArrow(int x, int y) {
  SetPixel(x, y, 4);
  RunDrawString("L20D5H11E11D5R20D11BL2BU2P11,4");
}

void DrawExitIcon(int x, int y) { DrawExitIconIn(x, y, 4); }

void DrawExitIconIn(int x, int y, int colour) {
  SetPixel(x, y, colour);
  // The box, a band two pixels wide open on the right, then the arrow that
  // leaves it through the opening.
  // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) about a
  // literal put in front of std::to_string's result.
  std::string paint = "P";
  paint += std::to_string(colour) + "," + std::to_string(colour);
  RunDrawString("L25D25R25U6L2D4L21U21R21D4R2U6BL1BD1" + paint);
  RunDrawString("BD10BL10R20U3F5G5U3L20U3BDBR" + paint);
}

void DrawSpeakerIcon(int x, int y, bool on) {
  SetPixel(x, y, 13);
  // The magnet and the cone as one outline, filled black.
  RunDrawString("R4E6D20H6L4U8BR2BD4P13,13");
  if (on) {
    // Two waves in front of the cone.
    SetPixel(x + 13, y, 13);
    RunDrawString("F2D4G2");
    SetPixel(x + 16, y - 4, 13);
    RunDrawString("F4D8G4");
    return;
  }
  // A red stroke, three pixels wide, through the whole speaker.
  for (int d = -1; d <= 1; ++d) DrawLine(x - 4, y - 6 + d, x + 22, y + 14 + d, 4);
}

// --- Go-on button -----------------------------------------------------------------

void WaitForGoButton(int x, int y) {
  DrawRaisedFrame(x - 20, y - 22, 38, 43);
  // A three-quarter ring from the top over the left and the bottom to the
  // right, its right end closed so that the fill stays inside.
  DrawCircle(x, y, 14, 2, 1.57, 0);
  DrawCircle(x, y, 11, 2, 1.57, 0);
  DrawLine(x + 11, y, x + 14, y, 2);
  // The arrowhead on the ring's top end, pointing clockwise.
  DrawLine(x, y - 14, x, y - 18, 2);
  DrawLineTo(x + 6, y - 12, 2);
  DrawLineTo(x, y - 6, 2);
  DrawLineTo(x, y - 10, 2);
  FloodFill(x - 12, y, 10, 2);

  // Its one target: keys go on as they did, a switch chooses it.
  const Target goOn[] = {{x - 19, y - 19, x + 19, y + 19, 0, kSpokenGoOn, 0, 0}};
  ShownTargets targets(TargetScreen{goOn, false, false, true});
  SetPointerVisible(1);
  // Keys typed before the button showed must not press it, and taps kept
  // for the exercise that is over are not for the next one.
  while (!PollKey().empty()) {
  }
  ForgetKeptPresses();
  for (;;) {
    if (!PollKey().empty()) break;
    int left, middle, right, px, py;
    ReadPointer(left, middle, right, px, py);
    if (!left && !right) continue;
    WaitForRelease();
    // The button reacts a little inside its frame.
    if (px > x - 20 && px < x + 20 && py > y - 20 && py < y + 20) break;
  }
  SetPointerVisible(0);
}

// --- Seven-segment digits -----------------------------------------------------------

namespace {

enum DigitBox {
  kTop, kMiddle, kBottom, kUpperLeft, kLowerLeft, kFullLeft,
  kUpperRight, kLowerRight, kFullRight, kFlagOf1, kRightStrokeOf4, kBarOf7,
  kNoBox,
};

// The boxes of each digit in drawing order, up to five, ended by kNoBox.
constexpr DigitBox kDigitBoxes[10][6] = {
    {kTop, kFullLeft, kFullRight, kBottom, kNoBox},                 // 0
    {kFlagOf1, kFullRight, kNoBox},                                 // 1
    {kTop, kMiddle, kBottom, kUpperRight, kLowerLeft, kNoBox},      // 2
    {kTop, kMiddle, kBottom, kFullRight, kNoBox},                   // 3
    {kUpperLeft, kMiddle, kRightStrokeOf4, kNoBox},                 // 4
    {kTop, kMiddle, kBottom, kUpperLeft, kLowerRight, kNoBox},      // 5
    {kTop, kMiddle, kBottom, kFullLeft, kLowerRight, kNoBox},       // 6
    {kTop, kBarOf7, kFullRight, kNoBox},                            // 7
    {kTop, kMiddle, kBottom, kFullLeft, kFullRight, kNoBox},        // 8
    {kTop, kMiddle, kBottom, kFullRight, kUpperLeft, kNoBox},       // 9
};

}  // namespace

namespace {

// The other digit sets' figures, drawn with the same stroke as the segments:
// each a few strokes through points of a 9 x 9 grid over the digit's cell
// (column 0 the left stroke's, 8 the right's; row 0 the top stroke's, 4 the
// middle's, 8 the bottom's), a point -1 ending a stroke and -2 the figure.
struct FigurePoint {
  signed char column, row;
};
constexpr int kFigurePoints = 14;
using Figure = std::array<FigurePoint, kFigurePoints>;
constexpr FigurePoint kEnd{-1, -1}, kDone{-2, -2};
// Digit 0..9 of arab, arabext, deva and beng.
constexpr Figure kFigures[kDigitSetCount - 1][10] = {
    {
        // arab ٠-٩
        {{{4, 3}, {5, 4}, {4, 5}, {3, 4}, {4, 3}, kDone}},                    // ٠ a dot
        {{{4, 0}, {4, 8}, kDone}},                                            // ١
        {{{2, 0}, {2, 8}, kEnd, {2, 3}, {8, 3}, {8, 0}, kDone}},              // ٢
        {{{2, 0}, {2, 8}, kEnd, {2, 3}, {8, 3}, {8, 0}, kEnd, {5, 3}, {5, 0}, kDone}},  // ٣
        {{{7, 0}, {2, 1}, {6, 4}, {2, 6}, {2, 8}, {8, 8}, kDone}},            // ٤
        {{{4, 3}, {7, 5}, {6, 8}, {2, 8}, {1, 5}, {4, 3}, kDone}},            // ٥
        {{{1, 0}, {7, 0}, {7, 8}, kDone}},                                    // ٦
        {{{0, 0}, {4, 8}, {8, 0}, kDone}},                                    // ٧
        {{{0, 8}, {4, 0}, {8, 8}, kDone}},                                    // ٨
        {{{7, 4}, {1, 4}, {1, 0}, {7, 0}, {7, 8}, kDone}},                    // ٩
    },
    {
        // arabext ۰-۹: four, five and six are Persian's own
        {{{4, 3}, {5, 4}, {4, 5}, {3, 4}, {4, 3}, kDone}},                    // ۰
        {{{4, 0}, {4, 8}, kDone}},                                            // ۱
        {{{2, 0}, {2, 8}, kEnd, {2, 3}, {8, 3}, {8, 0}, kDone}},              // ۲
        {{{2, 0}, {2, 8}, kEnd, {2, 3}, {8, 3}, {8, 0}, kEnd, {5, 3}, {5, 0}, kDone}},  // ۳
        {{{2, 0}, {2, 8}, kEnd, {2, 0}, {5, 3}, {5, 0}, {8, 3}, kDone}},      // ۴
        {{{4, 1}, {8, 6}, {6, 8}, {2, 8}, {0, 6}, {4, 1}, kDone}},            // ۵
        {{{7, 0}, {2, 0}, {2, 3}, {7, 3}, {1, 8}, kDone}},                    // ۶
        {{{0, 0}, {4, 8}, {8, 0}, kDone}},                                    // ۷
        {{{0, 8}, {4, 0}, {8, 8}, kDone}},                                    // ۸
        {{{7, 4}, {1, 4}, {1, 0}, {7, 0}, {7, 8}, kDone}},                    // ۹
    },
    {
        // deva ०-९
        {{{4, 1}, {8, 4}, {4, 7}, {0, 4}, {4, 1}, kDone}},                    // ०
        {{{6, 3}, {1, 2}, {3, 0}, {7, 1}, {6, 3}, {2, 5}, {7, 8}, kDone}},    // १
        {{{1, 0}, {7, 0}, {7, 3}, {2, 4}, {7, 8}, kDone}},                    // २
        {{{1, 0}, {7, 1}, {3, 3}, {7, 5}, {2, 7}, kEnd, {4, 7}, {7, 8}, kDone}},  // ३
        {{{1, 0}, {4, 3}, {7, 0}, kEnd, {4, 3}, {1, 6}, {4, 8}, {7, 6}, {4, 3}, kDone}},  // ४
        {{{1, 0}, {1, 4}, {7, 4}, {7, 8}, kDone}},                            // ५
        {{{6, 0}, {1, 1}, {5, 3}, {1, 5}, {4, 8}, {7, 6}, kDone}},            // ६
        {{{0, 2}, {4, 0}, {8, 2}, {7, 6}, {3, 7}, {1, 5}, {4, 4}, kDone}},    // ७
        {{{6, 0}, {1, 5}, {1, 8}, {8, 8}, kDone}},                            // ८
        {{{5, 1}, {2, 0}, {1, 2}, {4, 4}, {6, 2}, {5, 1}, kEnd, {4, 4}, {7, 8}, kDone}},  // ९
    },
    {
        // beng ০-৯
        {{{4, 0}, {8, 3}, {8, 6}, {4, 8}, {0, 6}, {0, 3}, {4, 0}, kDone}},    // ০
        {{{1, 0}, {6, 5}, {7, 7}, {4, 8}, {3, 6}, {6, 5}, kDone}},            // ১
        {{{1, 0}, {7, 2}, {2, 5}, {8, 7}, kDone}},                            // ২
        {{{0, 1}, {8, 1}, kEnd, {2, 1}, {2, 5}, {5, 7}, {8, 5}, {8, 1}, kDone}},  // ৩
        {{{4, 0}, {7, 2}, {1, 6}, {4, 8}, {7, 6}, {1, 2}, {4, 0}, kDone}},    // ৪
        {{{3, 0}, {1, 3}, {1, 8}, {8, 8}, kEnd, {1, 3}, {6, 3}, {6, 8}, kDone}},  // ৫
        {{{1, 0}, {3, 3}, {7, 4}, {7, 7}, {3, 8}, {1, 6}, {3, 3}, kDone}},    // ৬
        {{{7, 4}, {1, 4}, {1, 0}, {7, 0}, {7, 8}, kDone}},                    // ৭
        {{{1, 0}, {2, 3}, {8, 3}, kEnd, {2, 3}, {2, 8}, {8, 8}, {8, 3}, kDone}},  // ৮
        {{{1, 1}, {4, 3}, {1, 6}, {6, 8}, {8, 5}, {6, 3}, kDone}},            // ৯
    },
};

// A stroke of the segments' width from one grid point to the next: the
// segment's square (t + 1 pixels) moved along the line.
void DrawFigureStroke(int x1, int y1, int x2, int y2, int t, int colour) {
  const int steps = std::max({std::abs(x2 - x1), std::abs(y2 - y1), 1});
  for (int i = 0; i <= steps; ++i) {
    const int x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
    FillBox(x, y, x + t, y + t, colour);
  }
}

void DrawFigure(int x, int y, int t, int s, int colour, const Figure& figure) {
  auto px = [&](const FigurePoint& p) { return x + p.column * (s + t) / 8; };
  auto py = [&](const FigurePoint& p) { return y + p.row * (2 * s + 2 * t) / 8; };
  for (int i = 0; i + 1 < kFigurePoints && figure[i].column != -2; ++i) {
    const FigurePoint& a = figure[i];
    const FigurePoint& b = figure[i + 1];
    if (a.column < 0 || b.column < 0) continue;
    DrawFigureStroke(px(a), py(a), px(b), py(b), t, colour);
  }
}

}  // namespace

void DrawDigit(int x, int y, int t, int s, int colour, int digit, int background) {
  if (CurrentDigitSet() != kLatnDigits) {
    FillBox(x, y, x + s + 2 * t, y + 2 * s + 3 * t, background);
    if (digit >= 0 && digit <= 9) DrawFigure(x, y, t, s, colour, kFigures[CurrentDigitSet() - 1][digit]);
    return;
  }
  struct Box {
    int x1, y1, x2, y2;
  };
  // Corners relative to the cell's top-left, in the order of DigitBox.
  const Box kBoxes[] = {
      // From            To
      {0, 0, s + 2 * t, t},                              // top
      {0, s + t, s + 2 * t, s + 2 * t},                  // middle
      {0, 2 * s + 2 * t, s + 2 * t, 2 * s + 3 * t},      // bottom
      {0, 0, t, s + 2 * t},                              // upper left
      {0, s + t, t, 2 * s + 3 * t},                      // lower left
      {0, 0, t, 2 * s + 3 * t},                          // full left
      {s + t, 0, s + 2 * t, s + 2 * t},                  // upper right
      {s + t, s + t, s + 2 * t, 2 * s + 3 * t},          // lower right
      {s + t, 0, s + 2 * t, 2 * s + 3 * t},              // full right
      {s, 0, s + 2 * t, t},                              // flag of 1
      {s + t, s - t, s + 2 * t, 2 * s + 3 * t},          // right stroke of 4
      {s, s + t, s + t, s + 2 * t},                      // bar of 7
  };
  FillBox(x, y, x + s + 2 * t, y + 2 * s + 3 * t, background);
  if (digit < 0 || digit > 9) return;
  for (DigitBox name : kDigitBoxes[digit]) {
    if (name == kNoBox) break;
    const Box& box = kBoxes[name];
    FillBox(x + box.x1, y + box.y1, x + box.x2, y + box.y2, colour);
  }
}

// --- Answer signals ---------------------------------------------------------------
// The flashes recolour palette entry 0, the background of every screen, so
// nothing is redrawn and the picture comes back unchanged.

namespace {

// The signals' style, as SetSignalStyle last gave it.
int signalFlash = kFlashFull;
bool signalSymbols = false;

void SetBackgroundLevel(int red, int green, int blue) { SetPaletteEntry(0, red, green, blue); }

void RestoreBackground() {
  SetPaletteEntry(0, kNormalBackground.red, kNormalBackground.green, kNormalBackground.blue);
}

// One flash of a signal, on or off, the way the command line asks for.
void Flash(bool on, bool right) {
  if (signalFlash == kFlashBorder) {
    ShowBorderBand(!on ? platform::kShadeNone : right ? platform::kShadeGreen : platform::kShadeRed);
  } else if (signalFlash == kFlashFull) {
    if (!on) {
      RestoreBackground();
    } else if (right) {
      SetBackgroundLevel(0, 63, 0);
    } else {
      SetBackgroundLevel(63, 0, 0);
    }
  }
}

// The tick or the cross, for the whole signal. It always shows with a band
// round the edge (whose green and red alone tell too little apart) and
// with no flash at all.
void ShowSymbolOf(int symbol) {
  if (signalSymbols || signalFlash != kFlashFull) ShowAnswerSymbol(symbol);
}

}  // namespace

void SetSignalStyle(int flash, bool symbols) {
  signalFlash = flash;
  signalSymbols = symbols;
}

void SignalCorrect() { SignalCorrect(""); }

void SignalCorrect(const std::string& saying) {
  // Three short green flashes with a bright tone each, then one long one,
  // in which the answer is said: each tone is heard alone.
  StopSpeaking();
  ShowSymbolOf(kTickSymbol);
  for (int i = 0; i < 3; ++i) {
    platform::PlayTone(3000, 2);
    Flash(true, true);
    WaitSeconds(0.2);
    Flash(false, true);
    WaitSeconds(0.3);
  }
  Flash(true, true);
  // Timed from the flash itself: a voice slow to take the text stretches nothing.
  const double longFlash = Clock();
  if (!saying.empty()) Say(saying);
  WaitSecondsFrom(longFlash, 0.7);
  Flash(false, true);
  ShowAnswerSymbol(kNoSymbol);
}

void SignalWrong() {
  // Three long red flashes, each with a low buzz.
  StopSpeaking();
  ShowSymbolOf(kCrossSymbol);
  for (int i = 0; i < 3; ++i) {
    platform::PlayTone(100, 4);
    Flash(true, false);
    WaitSeconds(0.3);
    Flash(false, false);
    WaitSeconds(0.2);
  }
  ShowAnswerSymbol(kNoSymbol);
}
