// The start-up emblem: a four-bladed pinwheel with black outlines, on a dark
// grey square with cut corners and a light green edge when it is large.
#include <cmath>
#include <string>

#include "toolkit/drawstring.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

// Sizes are whole pixels, fractions of them go to the nearest one.
int Nearest(double value) { return static_cast<int>(std::lround(value)); }

// One pass of the pinwheel's outline around (cx, cy): the vertical axis with
// its zigzag back to the top, then the horizontal axis with its zigzag.
void DrawPinwheelOutline(int cx, int cy, int s) {
  struct Stroke {
    bool ownStart;  // start at (cx + ax, cy + ay), not where the last line ended
    double ax, ay;  // that start, as a fraction of s from the centre
    bool toPoint;   // end at (cx + bx, cy + by), not at an offset from the start
    double bx, by;  // end point or offset, as a fraction of s
  };
  constexpr Stroke kStrokes[] = {
      // Own start, ax, ay  To point, bx, by
      {true, 0.0, -0.5, true, 0.0, 0.5},  // vertical axis, top to bottom
      {false, 0, 0, false, -0.25, -0.4},  // up to the left
      {false, 0, 0, false, 0.5, -0.2},    // across to the right
      {false, 0, 0, true, 0.0, -0.5},     // back to the top
      {true, 0.5, 0.0, true, -0.5, 0.0},  // horizontal axis, right to left
      {false, 0, 0, false, 0.4, -0.25},   // up to the right
      {false, 0, 0, false, 0.2, 0.5},     // down past the axis
      {false, 0, 0, true, 0.5, 0.0},      // back to the right end
  };
  for (const Stroke& stroke : kStrokes) {
    int x1, y1, colour;
    GetPen(x1, y1, colour);
    if (stroke.ownStart) {
      x1 = cx + Nearest(stroke.ax * s);
      y1 = cy + Nearest(stroke.ay * s);
    }
    int x2 = stroke.toPoint ? cx + Nearest(stroke.bx * s) : x1 + Nearest(stroke.bx * s);
    int y2 = stroke.toPoint ? cy + Nearest(stroke.by * s) : y1 + Nearest(stroke.by * s);
    DrawLine(x1, y1, x2, y2, 13);
  }
}

}  // namespace

void DrawEmblem(int x, int y, int size) {
  const int s = size;
  if (s > 100) {
    // The backing square's edge is a figure string whose side is joined in
    // as text; the fill starts just inside its left edge.
    SetPixel(Nearest(x - s / 2.0 - 5), Nearest(y - s / 2.0 + 5), 10);
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) about a
    // literal put in front of std::to_string's result.
    std::string n = " ";
    n += std::to_string(s - 10);
    RunDrawString("E10r" + n + "f10d" + n + "G10");
    RunDrawString("L" + n + "H10u" + n + "BR2P8,10");
  }
  // Three passes, the last two one pixel left and up, make the lines two
  // pixels thick.
  DrawPinwheelOutline(x, y, s);
  DrawPinwheelOutline(x - 1, y, s);
  DrawPinwheelOutline(x - 1, y - 1, s);

  struct Blade {
    double fx, fy;  // fill point, as a fraction of s from the centre
    int colour;
  };
  constexpr Blade kBlades[] = {
      // Fill point  Colour
      {-0.1, -0.1, 10},  // top left, light green
      {0.1, -0.1, 9},    // top right, light blue
      {0.1, 0.1, 14},    // bottom right, yellow
      {-0.1, 0.1, 12},   // bottom left, light red
  };
  for (const Blade& blade : kBlades)
    FloodFill(x + Nearest(blade.fx * s), y + Nearest(blade.fy * s), blade.colour, 13);
}
