// Prints the colours of points of a screenshot, one "red,green,blue" line
// per point, for tests of the desktop build that look for what a screen
// shows rather than wait a fixed time.
//   pixels-at SCREEN.png X,Y [X,Y...]     (exit 1 when the picture cannot be read)
#include <cstdio>

#include "stb_image.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pixels-at SCREEN.png X,Y [X,Y...]\n");
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, 3);
  if (rgb == nullptr) return 1;
  for (int i = 2; i < argc; ++i) {
    int x = -1, y = -1;
    if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= width || y >= height) {
      std::puts("-");
      continue;
    }
    const unsigned char* p = rgb + 3 * (y * width + x);
    std::printf("%d,%d,%d\n", p[0], p[1], p[2]);
  }
  stbi_image_free(rgb);
  return 0;
}
