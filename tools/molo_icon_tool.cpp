// Makes the desktop icon from the game's own start-up emblem: draws it
// headless and writes it, scaled down by area averaging, as an RGBA PNG
// with the grey background transparent.
//   molo-icon SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

int main(int argc, char** argv) {
  int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 512) {
    std::fprintf(stderr, "usage: molo-icon SIZE(16..512) OUT.png\n");
    return 2;
  }
  headless::Reset();
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  DrawEmblem(320, 200, 300);

  // The emblem with its backing square covers (165, 45)-(475, 355); take a
  // square of 320 pixels around it.
  constexpr int kLeft = 160, kTop = 40, kSide = 320;
  std::vector<unsigned char> rgba(size * size * 4);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      // Average the source pixels that fall into this output pixel.
      int x0 = kLeft + ox * kSide / size, x1 = kLeft + (ox + 1) * kSide / size;
      int y0 = kTop + oy * kSide / size, y1 = kTop + (oy + 1) * kSide / size;
      if (x1 == x0) ++x1;
      if (y1 == y0) ++y1;
      double sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
          int colour = headless::Pixel(x, y);
          if (colour == 0) continue;  // the background stays see-through
          int level[3];
          platform::GetPaletteLevels(colour, level[0], level[1], level[2]);
          for (int c = 0; c < 3; ++c) sum[c] += level[c] * 255.0 / 63.0;
          sum[3] += 255.0;
        }
      unsigned char* out = &rgba[(oy * size + ox) * 4];
      double alpha = sum[3] / n;
      for (int c = 0; c < 3; ++c)
        out[c] = alpha > 0 ? static_cast<unsigned char>(sum[c] / (sum[3] / 255.0) + 0.5) : 0;
      out[3] = static_cast<unsigned char>(alpha + 0.5);
    }
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "molo-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
