// The overlay over the picture (see overlay.h), shared by every back-end.
#include "platform/overlay.h"

#include <algorithm>
#include <array>

#include "platform/platform.h"

namespace {

std::array<std::uint8_t, platform::kScreenWidth * platform::kScreenHeight> cover{};
// The rows that may hold cover, so that a present looks at nothing else.
int firstRow = platform::kScreenHeight, lastRow = -1;
bool bigPointer = false;

struct Rgb {
  std::uint8_t red, green, blue;
};
// Red  Green  Blue
constexpr Rgb kShadeColours[platform::kShades] = {
    {0, 0, 0},        // none
    {0, 0, 0},        // black
    {255, 255, 255},  // white
    {255, 230, 0},    // yellow
    {0, 255, 0},      // green, the right answer's flash
    {255, 0, 0},      // red, the wrong answer's flash
};

}  // namespace

namespace platform {

void ClearOverlay() {
  if (lastRow < firstRow) return;
  std::fill(cover.begin() + firstRow * kScreenWidth, cover.begin() + (lastRow + 1) * kScreenWidth, 0);
  firstRow = kScreenHeight;
  lastRow = -1;
  MarkPixelsChanged();
}

void FillOverlayBox(int x1, int y1, int x2, int y2, int shade) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2 || shade < 0 || shade >= kShades) return;
  for (int y = y1; y <= y2; ++y)
    std::fill(cover.begin() + y * kScreenWidth + x1, cover.begin() + y * kScreenWidth + x2 + 1,
              static_cast<std::uint8_t>(shade));
  firstRow = std::min(firstRow, y1);
  lastRow = std::max(lastRow, y2);
  MarkPixelsChanged();
}

void SetBigPointer(bool big) {
  if (big != bigPointer) MarkPixelsChanged();
  bigPointer = big;
}
bool BigPointer() { return bigPointer; }

}  // namespace platform

namespace platform::overlay {

int ShadeAt(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return cover[y * kScreenWidth + x];
}

void CoveredRows(int& first, int& last) {
  first = firstRow;
  last = lastRow;
}

void ShadeColour(int shade, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
  const Rgb& c = kShadeColours[std::clamp(shade, 0, kShades - 1)];
  red = c.red;
  green = c.green;
  blue = c.blue;
}

}  // namespace platform::overlay
