// Finds a text on a screenshot of the game the way the game prints it: in
// 8x16 cells of the text grid, each glyph's ink in one colour and the rest
// of the cell in another; for tests of the desktop build.
//   find-text SCREEN.png TEXT     (exit 0 and the cell when found, 1 when not)
#include <cstdio>

#include "stb_image.h"
#include "toolkit/font.h"
#include "toolkit/utf8.h"

namespace {

// The text at row, column (from 1) of a width x height RGB picture.
bool ShownAt(const unsigned char* rgb, int width, int height, int row, int column, const std::string& text) {
  auto colour = [&](int x, int y) {
    const unsigned char* p = rgb + 3 * (y * width + x);
    return p[0] << 16 | p[1] << 8 | p[2];
  };
  int ink = -1, ground = -1;
  int left = 8 * (column - 1), top = 16 * (row - 1);
  for (std::size_t at = 0; at < text.size(); left += 8) {
    const unsigned char* glyph = GlyphOf(NextCharacter(text, at));
    if (glyph == nullptr || left + 8 > width || top + 16 > height) return false;
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        int& wanted = (glyph[gy] & (0x80 >> gx)) ? ink : ground;
        int seen = colour(left + gx, top + gy);
        if (wanted < 0) wanted = seen;
        if (seen != wanted) return false;
      }
  }
  return ink >= 0 && ink != ground;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: find-text SCREEN.png TEXT\n");
    return 2;
  }
  int width, height, channels;
  unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, 3);
  if (rgb == nullptr) {
    std::fprintf(stderr, "find-text: cannot read %s\n", argv[1]);
    return 2;
  }
  for (int row = 1; 16 * row <= height; ++row)
    for (int column = 1; 8 * column <= width; ++column)
      if (ShownAt(rgb, width, height, row, column, argv[2])) {
        std::printf("\"%s\" at row %d, column %d\n", argv[2], row, column);
        return 0;
      }
  std::printf("\"%s\" is not on the screen\n", argv[2]);
  return 1;
}
