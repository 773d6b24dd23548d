// The overlay every back-end lays over the picture when it shows it: a few
// fixed colours (the focus frame, the answer symbols, the border flash) that
// are never part of the picture's pixels, so no saved picture holds them.
#pragma once

#include <cstdint>

namespace platform::overlay {

// The overlay's cover at (x, y), 0 where the picture shows through; the
// first and last row that hold any cover (first > last when none does).
int ShadeAt(int x, int y);
void CoveredRows(int& first, int& last);
// 8-bit red, green and blue of a shade 1..kShades - 1.
void ShadeColour(int shade, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);

}  // namespace platform::overlay
