// The picture of the windowed back-ends (see picture.h).
#include "platform/picture.h"

#include "platform/vga_palette.h"

namespace platform::picture {

std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels;
std::array<std::array<int, 3>, kColours> palette = kVgaPalette;
bool pixelsChanged = false;
bool paletteChanged = false;
bool drawnSincePump = false;

}  // namespace platform::picture

namespace platform {

std::uint8_t* Pixels() { return picture::pixels.data(); }

// Overlay changes come through here too: they leave the pixels alone but still need the picture
// shown again.
void MarkPixelsChanged() {
  picture::pixelsChanged = true;
  picture::drawnSincePump = true;
}

void SetPaletteLevels(int colour, int red, int green, int blue) {
  if (colour < 0 || colour >= kColours) return;
  // Only the low six bits count: 63 stays 63, 64 becomes 0.
  std::array<int, 3> level = {red & 63, green & 63, blue & 63};
  // Set before the comparison, so repeating a colour's present levels still counts as drawing but
  // leaves paletteChanged alone.
  picture::drawnSincePump = true;
  if (picture::palette[colour] == level) return;
  picture::palette[colour] = level;
  picture::paletteChanged = true;
}

void GetPaletteLevels(int colour, int& red, int& green, int& blue) {
  // The mask wraps the number into the 16 entries: 17 reads entry 1.
  const auto& level = picture::palette[colour & 15];
  red = level[0];
  green = level[1];
  blue = level[2];
}

}  // namespace platform
