// The picture a windowed back-end shows: the indexed framebuffer, its
// palette and what changed since they were last shown. The display calls of
// platform.h that only touch the picture are served here; each back-end
// converts it when it presents and clears the change flags.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace platform::picture {

extern std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels;
extern std::array<std::array<int, 3>, kColours> palette;
// What the display shows is out of date.
extern bool pixelsChanged;
extern bool paletteChanged;
// The program drew (or set a colour) since the back-end's last pump.
extern bool drawnSincePump;

}  // namespace platform::picture
