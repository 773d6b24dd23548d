// Makes the desktop icon from the game's own start-up emblem: draws it
// headless and writes it, scaled down by area averaging, as an RGBA PNG
// with the grey background transparent. --maskable makes the web app's
// icon that a phone may cut to any shape: the whole square the game's grey,
// the emblem inside the middle circle of four fifths of its width that
// every shape keeps.
//   molo-icon [--maskable] SIZE OUT.png
#include <algorithm>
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
  const bool maskable = argc == 4 && std::string(argv[1]) == "--maskable";
  if (maskable) ++argv;
  int size = argc == 3 || maskable ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 512) {
    std::fprintf(stderr, "usage: molo-icon [--maskable] SIZE(16..512) OUT.png\n");
    return 2;
  }
  headless::Reset();
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  DrawEmblem(320, 240, 300);

  // The emblem with its backing square covers (165, 85)-(475, 395): a
  // square of 320 pixels around it, or for a maskable icon one of 560, in
  // which its corners lie inside the middle circle (310 / 560 of the side,
  // times the square root of 2, is below 0.8). Past the screen's edge is
  // background.
  const int kSide = maskable ? 560 : 320;
  const int kLeft = 320 - kSide / 2, kTop = 240 - kSide / 2;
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
          int colour = std::max(headless::Pixel(x, y), 0);
          // The background stays see-through, except on a maskable icon.
          if (colour == 0 && !maskable) continue;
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
  // A maskable icon is opaque all over: written without its alpha, smaller.
  int channels = 4;
  if (maskable) {
    channels = 3;
    for (int i = 0; i < size * size; ++i)
      for (int c = 0; c < 3; ++c) rgba[i * 3 + c] = rgba[i * 4 + c];
  }
  if (!stbi_write_png(argv[2], size, size, channels, rgba.data(), size * channels)) {
    std::fprintf(stderr, "molo-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
