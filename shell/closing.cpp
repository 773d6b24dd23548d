// The closing animation: "End" written in rows of small circles over the menu
// (in another language its own word, in the text font's letters drawn large),
// its colour fading between blue and red until a key or a tap, then a coloured fan
// and a black sweep over the whole screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "language/texts.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/pointer.h"
#include "toolkit/screen.h"
#include "toolkit/shaped.h"

namespace {

// The writing is worked out in single precision with this value of pi, so
// the strokes have the circle counts they were drawn with.
constexpr float kPi = 3.1415f;

// Each stroke is a row of circles, one for each value of its parameter. An
// arc's parameter is an angle a, lowered from From to To by Step; a straight
// stroke's is i, raised from From to To by Step.
//   arc:      centre (x0 + xd cos a, y0 + yd sin a), radius r0 + a / rd
//   straight: centre (x0 + i / xd, y0 + i / yd),     radius r0 + i / rd
// A divisor of 0 leaves its part out.
struct Stroke {
  bool arc;
  float from, to, step;
  float x0, xd, y0, yd, r0, rd;
};
constexpr Stroke kStrokes[] = {
    // Arc  From         To          Step   x0   xd    y0   yd    r0  rd
    {true, 7 * kPi / 4, kPi / 2, 0.04f, 140, 40, 200, 40, 5, 0},     // upper bowl of the E
    {true, 3 * kPi / 2, kPi / 4, 0.02f, 140, 60, 300, 60, 8, -1},    // lower bowl of the E, thickening
    {false, 1, 100, 1, 280, -7, 230, 1, 4, 0},                       // left stem of the N
    {false, 1, 80, 1, 260, 1, 240, 1, 4, 0},                         // diagonal of the N
    {false, 1, 100, 1, 340, -7, 220, 1, 4, 0},                       // right stem of the N
    {true, 7 * kPi / 4, kPi / 2, 0.04f, 400, 40, 250, 40, 4, 0},     // bowl of the d
    {false, 1, 199, 2, 440, -7, 100, 1, 8, -50},                     // stem of the d, thinning
    {false, 1, 350, 1, 200, 1, 370, -6, 7, 0},                       // underline, rising
};
// The strokes of the word itself; the underline is the last.
constexpr int kWordStrokeCount = sizeof kStrokes / sizeof kStrokes[0] - 1;

// The picture's word in another language, as its catalogue gives it.
// TRANSLATORS: the word the closing picture writes large over the menu as
// the game ends, as at the end of a story or a film: at most 12 characters.
constexpr const char* kEndWord = Marked("closing picture", "End");

// The word drawn large in the writing's manner: each pixel of its letters
// (the text font's) a square of scale x scale filled with rows of small
// circles, the letters side by side, centred on the picture's middle, their
// baseline over the underline. The widest scale that keeps the word inside
// the picture's width.
constexpr int kWordMiddleX = 300, kWordBaselineY = 300, kWordWidthMax = 480, kWordScaleMax = 12;
constexpr int kGlyphBaselineRow = 11;
constexpr int kCircleStep = 3;

void DrawWordLarge(const std::string& word, int colour) {
  // A shaped word its cells, another a cell per letter.
  const int cells = std::max(1, TextCells(word));
  const int scale = std::clamp(kWordWidthMax / (8 * cells), 2, kWordScaleMax);
  const double radius = kCircleStep;
  const int left = kWordMiddleX - 4 * scale * cells;
  const int top = kWordBaselineY - scale * (kGlyphBaselineRow + 1);
  ForEachInkPixel(word, [&](int column, int row) {
    for (int y = kCircleStep; y < scale + kCircleStep; y += kCircleStep)
      for (int x = kCircleStep; x < scale + kCircleStep; x += kCircleStep)
        DrawCircle(left + scale * column + x - kCircleStep / 2, top + scale * row + y - kCircleStep / 2, radius, colour);
  });
}

// Centres go to the nearest pixel, halves to the even one.
int Nearest(float value) { return static_cast<int>(std::nearbyint(value)); }

float Part(float value, float divisor) { return divisor == 0 ? 0.0f : value / divisor; }

void DrawStroke(const Stroke& stroke, int colour) {
  if (stroke.arc) {
    for (float a = stroke.from; a >= stroke.to; a -= stroke.step)
      DrawCircle(Nearest(stroke.x0 + stroke.xd * std::cos(a)), Nearest(stroke.y0 + stroke.yd * std::sin(a)),
                 stroke.r0 + Part(a, stroke.rd), colour);
    return;
  }
  for (float i = stroke.from; i <= stroke.to; i += stroke.step)
    DrawCircle(Nearest(stroke.x0 + Part(i, stroke.xd)), Nearest(stroke.y0 + Part(i, stroke.yd)),
               stroke.r0 + Part(i, stroke.rd), colour);
}

// Changes the writing's colour one step at a time, from red towards blue and
// back, until a key is pressed or the screen is tapped or clicked; the key
// is taken.
void FadeUntilKey(int colour) {
  int b = 40;
  bool released = false;
  auto stop = [&released] { return PollAnyKey(released) != AnyKey::kNotYet; };
  for (;;) {
    if (stop()) return;
    while (b > 0) {
      if (stop()) return;
      --b;
      SetPaletteEntry(colour, b, 0, 63 - b);
    }
    while (b < 63) {
      if (stop()) return;
      ++b;
      SetPaletteEntry(colour, b, 0, 63 - b);
    }
  }
}

// Each sweep takes about this long, so that it is seen to move rather than
// flash by.
constexpr double kSweepSeconds = 1.0;
constexpr int kLinesPerPacingStep = 16;

// Lines from the fan's centre to every step-th point of the screen's edge,
// clockwise from the top-left corner. The fan runs through the colours, the
// colour before its first line being c; otherwise every line is black.
void SweepEdge(int step, bool fan, int& c) {
  struct Side {
    int x1, y1, dx, dy, count;
  };
  constexpr Side kSides[] = {
      // Start      Direction  Points
      {0, 0, 1, 0, 640},       // top, left to right
      {639, 0, 0, 1, 480},     // right, downwards
      {639, 479, -1, 0, 640},  // bottom, right to left
      {0, 479, 0, -1, 480},    // left, upwards
  };
  const int total = (640 + 480 + 640 + 480) / step;
  const double start = Clock();
  int done = 0;
  for (const Side& side : kSides)
    for (int k = 0; k < side.count; k += step) {
      if (fan) c = (c + 1) % 16;
      DrawLine(320, 200, side.x1 + k * side.dx, side.y1 + k * side.dy, fan ? c : 13);
      if (++done % kLinesPerPacingStep == 0) WaitSecondsFrom(start, kSweepSeconds * done / total);
    }
}

}  // namespace

void PlayClosingAnimation() {
  int c = 4;
  // English keeps the picture's own lettering, and so does a catalogue
  // without the word.
  std::string word;
  if (CurrentLanguage() != 0 && Translate("closing picture", kEndWord, word)) {
    DrawWordLarge(word, c);
  } else {
    for (int stroke = 0; stroke < kWordStrokeCount; ++stroke) DrawStroke(kStrokes[stroke], c);
  }
  DrawStroke(kStrokes[kWordStrokeCount], c);
  SetTextColour(c);
  // TRANSLATORS: shown under the closing animation; at most 19 characters,
  // which end inside the panel.
  PrintAt(23, 60, Tr("Any key to stop"));
  // Keys pressed while the writing appeared do not cut the fade short;
  // nor do taps (PollAnyKey counts only presses it saw come).
  while (!PollKey().empty()) {
  }
  FadeUntilKey(c);
  // The fan's colours run from 5 on, over and over.
  SweepEdge(2, true, c);
  WaitSeconds(0.5);
  SweepEdge(1, false, c);
}
