// The graphics screen (see screen.h). Sections: pixel writer, pen, lines and
// boxes, circles, flood fill, images, text, input and time, opening choices,
// stops. What breaks into a screen (the help hook, the adult's view, a leave
// request, going back when untouched) is in screen_hooks.cpp.
#include "toolkit/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "toolkit/font.h"
#include "toolkit/pictures.h"
#include "toolkit/presses.h"
#include "toolkit/shaped.h"
#include "toolkit/targets.h"
#include "toolkit/utf8.h"

namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;
constexpr double kTwoPi = 6.283185307179586;

struct Pen {
  int x = kW / 2;
  int y = kH / 2;
  int colour = 15;
};
Pen pen;
int textColour = 15;
std::mt19937_64 chance;

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }

// The one pixel writer: everything drawn goes through here and is clipped.
void PlotPixel(int x, int y, int colour) {
  if (OnScreen(x, y)) platform::Pixels()[y * kW + x] = static_cast<std::uint8_t>(colour & 15);
}

int ReadPixel(int x, int y) { return platform::Pixels()[y * kW + x]; }

void PlotLine(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham, both ends included.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PlotPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Calls plot(dx, dy) for every point of a circle of radius r around 0, 0
// (midpoint algorithm; each point once).
template <typename Plot>
void ForEachCirclePoint(int r, Plot plot) {
  if (r <= 0) {
    plot(0, 0);
    return;
  }
  std::vector<std::pair<int, int>> octant;
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    octant.emplace_back(x, y);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  std::vector<std::pair<int, int>> points;
  for (auto [a, b] : octant) {
    for (auto [px, py] : {std::pair{a, b}, {b, a}, {-a, b}, {-b, a}, {a, -b}, {b, -a}, {-a, -b}, {-b, -a}})
      points.emplace_back(px, py);
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (auto [px, py] : points) plot(px, py);
}

double NormalAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

[[noreturn]] void EndWithFatal(const std::string& text) { platform::FatalStop(text); }

}  // namespace

// --- Screen and palette -----------------------------------------------------

void OpenScreen() { platform::OpenDisplay(); }
void CloseScreen() { platform::CloseDisplay(); }

void ClearScreen() {
  std::fill(platform::Pixels(), platform::Pixels() + kW * kH, 0);
  platform::MarkPixelsChanged();
  // The help hint went with the rest.
  SetHelpHintBox(0, 0, -1, -1);
}

void SetPaletteEntry(int colour, int red, int green, int blue) {
  platform::SetPaletteLevels(colour, red, green, blue);
}

// --- Pen ----------------------------------------------------------------------

void GetPen(int& x, int& y, int& colour) {
  x = pen.x;
  y = pen.y;
  colour = pen.colour;
}

void SetPen(int x, int y, int colour) { pen = {x, y, colour}; }

// --- Lines and boxes ----------------------------------------------------------

void SetPixel(int x, int y, int colour) {
  PlotPixel(x, y, colour);
  pen = {x, y, colour};
  platform::MarkPixelsChanged();
}

int GetPixel(int x, int y) { return OnScreen(x, y) ? ReadPixel(x, y) : -1; }

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  PlotLine(x1, y1, x2, y2, colour);
  pen = {x2, y2, colour};
  platform::MarkPixelsChanged();
}

void DrawLineTo(int x2, int y2, int colour) { DrawLine(pen.x, pen.y, x2, y2, colour); }

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
  PlotLine(x1, y1, x2, y1, colour);
  PlotLine(x2, y1, x2, y2, colour);
  PlotLine(x2, y2, x1, y2, colour);
  PlotLine(x1, y2, x1, y1, colour);
  pen = {x2, y2, colour};
  platform::MarkPixelsChanged();
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kW - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kH - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) PlotPixel(x, y, colour);
  pen = {x2, y2, colour};
  platform::MarkPixelsChanged();
}

// --- Circles --------------------------------------------------------------------

void DrawCircle(int x, int y, double radius, int colour) {
  int r = static_cast<int>(std::lround(std::fabs(radius)));
  ForEachCirclePoint(r, [&](int dx, int dy) { PlotPixel(x + dx, y + dy, colour); });
  pen = {x, y, colour};
  platform::MarkPixelsChanged();
}

void DrawCircle(int x, int y, double radius, int colour, double start, double end) {
  int r = static_cast<int>(std::lround(std::fabs(radius)));
  double from = NormalAngle(start);
  double to = NormalAngle(end);
  if (to <= from) to += kTwoPi;
  // An arc's ends go to the nearest pixel: a point of the circle within half
  // a pixel of an end belongs to the arc, so an end given as a rounded angle
  // (3.1416 / 2 for straight up) still closes an outline there.
  double slack = 0.5 / std::max(r, 1);
  ForEachCirclePoint(r, [&](int dx, int dy) {
    // Screen y grows downwards; angles count up from the right, counter-clockwise.
    double a = NormalAngle(std::atan2(-double(dy), double(dx)));
    if (a < from - slack) a += kTwoPi;
    if (a <= to + slack) PlotPixel(x + dx, y + dy, colour);
  });
  pen = {x, y, colour};
  platform::MarkPixelsChanged();
}

// --- Flood fill -------------------------------------------------------------------

void FloodFill(int x, int y, int fill, int border) {
  pen = {x, y, fill};
  if (!OnScreen(x, y)) return;
  border &= 15;
  if (ReadPixel(x, y) == border) return;
  // Scanline fill over every pixel not of the border colour that is reachable
  // from the seed without crossing the border (4-connected).
  static std::vector<std::uint8_t> seen;
  seen.assign(kW * kH, 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (seen[sy * kW + sx] || ReadPixel(sx, sy) == border) continue;
    int left = sx, right = sx;
    while (left > 0 && !seen[sy * kW + left - 1] && ReadPixel(left - 1, sy) != border) --left;
    while (right < kW - 1 && !seen[sy * kW + right + 1] && ReadPixel(right + 1, sy) != border) ++right;
    for (int px = left; px <= right; ++px) {
      seen[sy * kW + px] = 1;
      PlotPixel(px, sy, fill);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kH) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool open = !seen[ny * kW + px] && ReadPixel(px, ny) != border;
        if (open && !inRun) stack.emplace_back(px, ny);
        inRun = open;
      }
    }
  }
  platform::MarkPixelsChanged();
}

// --- Images -----------------------------------------------------------------------

int ImageRecordSize(int width, int height) { return 4 + height * 4 * ((width + 7) / 8); }

void SaveRect(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer) {
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (!OnScreen(left, top) || !OnScreen(right, bottom)) Fatal("Illegal function call");
  int width = right - left + 1, height = bottom - top + 1;
  int slice = (width + 7) / 8;
  if (static_cast<std::size_t>(ImageRecordSize(width, height)) > buffer.size())
    Fatal("Illegal function call");
  ForgetLoadedPicture(buffer.data());
  buffer[0] = width & 0xFF;
  buffer[1] = width >> 8;
  buffer[2] = height & 0xFF;
  buffer[3] = height >> 8;
  std::uint8_t* out = buffer.data() + 4;
  for (int row = 0; row < height; ++row)
    for (int plane = 0; plane < 4; ++plane)
      for (int byte = 0; byte < slice; ++byte) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int px = left + byte * 8 + bit;
          if (px <= right && (ReadPixel(px, top + row) >> plane & 1)) bits |= 0x80 >> bit;
        }
        *out++ = bits;
      }
}

void PutImage(int x, int y, std::span<const std::uint8_t> buffer) {
  if (buffer.size() < 4) Fatal("Illegal function call");
  int width = buffer[0] | buffer[1] << 8;
  int height = buffer[2] | buffer[3] << 8;
  if (static_cast<std::size_t>(ImageRecordSize(width, height)) > buffer.size())
    Fatal("Illegal function call");
  // A picture from a file is named, with its size and where it was to go.
  if (x < 0 || y < 0 || x + width - 1 > kW - 1 || y + height - 1 > kH - 1) {
    const std::string named = LoadedPictureName(buffer.data());
    Fatal("Illegal function call", named.empty() ? "" : named + " is " + std::to_string(width) + "x" +
                                       std::to_string(height) + " pixels, too large to place at (" +
                                       std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  int slice = (width + 7) / 8;
  const std::uint8_t* rows = buffer.data() + 4;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* planes = rows + row * 4 * slice;
    for (int px = 0; px < width; ++px) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (planes[plane * slice + px / 8] & (0x80 >> (px % 8))) colour |= 1 << plane;
      PlotPixel(x + px, y + row, ReadPixel(x + px, y + row) ^ colour);
    }
  }
  platform::MarkPixelsChanged();
}

// --- Text -----------------------------------------------------------------------

void SetTextColour(int colour) { textColour = colour & 15; }

void PrintAt(int row, int column, const std::string& text) {
  const int left = 8 * (column - 1);
  const int top = 16 * (row - 1);
  // The text is UTF-8: each character takes one cell, a shaped text the
  // cells it was shaped into. Characters without a glyph print as a blank cell.
  const int right = std::min(kW, left + 8 * TextCells(text));
  for (int y = top; y < top + 16; ++y)
    for (int x = left; x < right; ++x) PlotPixel(x, y, 0);
  ForEachInkPixel(text, [&](int x, int y) {
    if (left + x < right) PlotPixel(left + x, top + y, textColour);
  });
  platform::MarkPixelsChanged();
}

void PrintAt(int row, int column, int number) {
  std::string digits = std::to_string(number < 0 ? -static_cast<long>(number) : number);
  PrintAt(row, column, (number < 0 ? "-" : " ") + digits + " ");
}

// --- Keys, time, chance ----------------------------------------------------------


std::string PollKey() {
  platform::Pump(platform::PumpReason::kInputPoll);
  CheckLeaveRequest();
  CheckHelpKey();
  CheckSettingsViewKey();
  std::string key;
  platform::TakeKey(key);
  CheckIdleReturn(!key.empty());
  // Keys that move the focus or are switches work the screen's targets.
  if (TakenByTargets(key)) return "";
  return key;
}

double Clock() {
  NoteTimedWait();
  platform::Pump(platform::PumpReason::kClockRead);
  CheckLeaveRequest();
  CheckHelpKey();
  CheckSettingsViewKey();
  // Choices made while an animation runs wait their turn.
  KeepPressesSoFar();
  return platform::ClockSeconds();
}

void WaitSeconds(double seconds) { WaitSecondsFrom(Clock(), seconds); }

void WaitSecondsFrom(double start, double seconds) {
  for (;;) {
    double now = Clock();
    // Past midnight the clock starts again from 0: the wait is over then too.
    // The clock's seconds since midnight carry rounding in their last digits,
    // which must not cost a wait one more step.
    if (now < start || now - start >= seconds - 1e-9) return;
    // The machine may sleep until the time is up; input or a picture to show
    // wakes it sooner, and the clock is read again.
    platform::Rest(seconds - (now - start));
  }
}

double Random() {
  return static_cast<double>(chance() >> 11) * (1.0 / 9007199254740992.0);
}

void SeedRandom(double seed) {
  // The seed's whole bit pattern counts, so seeds a millisecond apart differ.
  std::uint64_t bits = std::bit_cast<std::uint64_t>(seed);
  std::seed_seq sequence{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
  chance.seed(sequence);
}

// --- Opening choices --------------------------------------

void ChooseScreenMode(int mode) {
  int display = platform::kDisplayAsUsual;
  if (mode == kScreenWindow) display = platform::kDisplayWindow;
  if (mode == kScreenFull) display = platform::kDisplayFullScreen;
  platform::ChooseDisplayMode(display);
}


// --- Fatal stops --------------------------------------------------------------------

void Fatal(const std::string& message, const std::string& file) {
  EndWithFatal(file.empty() ? message : message + ": " + file);
}
