// Turns the pixel maps under data/art into the game's picture files, and any
// picture file back into a PNG in the colours the child sees.
//
//   picture make DATADIR MAP.txt...   each MAP.txt becomes DATADIR/MAP.bmp
//   picture png FILE.bmp OUT.png [SCALE]
//
// The PNG shows colour 0 as the screen's grey and colour 13 as black, as at
// run time; SCALE (1 to 16) enlarges every pixel to a square.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/vga_palette.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "tools/picture_source.h"

namespace {

int MakePictures(const std::string& dataDir, int count, char** maps) {
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> record;
    std::string error;
    if (!ReadPictureSource(maps[i], record, error)) {
      std::fprintf(stderr, "picture: %s\n", error.c_str());
      return 1;
    }
    std::filesystem::path out =
        std::filesystem::path(dataDir) / std::filesystem::path(maps[i]).stem().concat(".bmp");
    std::vector<std::uint8_t> bytes = PictureFileBytes(record);
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "picture: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: %d x %d, %zu bytes\n", out.c_str(), record[0] | record[1] << 8,
                record[2] | record[3] << 8, bytes.size());
  }
  return 0;
}

// Loads the file with the game's own loader and places it on a cleared screen
// in the run-time palette, so the PNG shows what the game would show.
int PictureToPng(const std::string& picture, const std::string& png, int scale) {
  std::vector<std::uint8_t> buffer(0xFFFF);
  headless::Reset();
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
  try {
    LoadPicture(picture, buffer);
    PutImage(0, 0, buffer);
  } catch (const headless::FatalError& fatal) {
    std::fprintf(stderr, "picture: %s\n", fatal.message.c_str());
    return 1;
  }
  int width = buffer[0] | buffer[1] << 8, height = buffer[2] | buffer[3] << 8;
  if (width == 0 || height == 0) {
    std::fprintf(stderr, "picture: %s holds an empty image\n", picture.c_str());
    return 1;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * scale) * height * scale * 3);
  for (int y = 0; y < height * scale; ++y)
    for (int x = 0; x < width * scale; ++x) {
      int level[3];
      platform::GetPaletteLevels(headless::Pixel(x / scale, y / scale), level[0], level[1],
                                 level[2]);
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<std::size_t>(y) * width * scale + x) * 3 + c] =
            static_cast<std::uint8_t>(platform::EightBitLevel(level[c]));
    }
  if (!stbi_write_png(png.c_str(), width * scale, height * scale, 3, rgb.data(),
                      width * scale * 3)) {
    std::fprintf(stderr, "picture: cannot write %s\n", png.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "make" && argc >= 4) return MakePictures(argv[2], argc - 3, argv + 3);
  if (command == "png" && (argc == 4 || argc == 5)) {
    int scale = argc == 5 ? std::atoi(argv[4]) : 1;
    if (scale >= 1 && scale <= 16) return PictureToPng(argv[2], argv[3], scale);
  }
  std::fprintf(stderr,
               "usage: picture make DATADIR MAP.txt...\n"
               "       picture png FILE.bmp OUT.png [SCALE]\n");
  return 2;
}
