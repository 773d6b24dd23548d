// Fuzzes the picture loader: arbitrary bytes as a picture file, loaded into
// each kind of buffer and placed at each point where the game places such a
// picture. A bad file must end in a fatal stop, never in a read or write out
// of bounds; a picture that is placed changes only its own rectangle, and
// placing it a second time puts the screen back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "toolkit/pictures.h"

namespace {

constexpr int kW = platform::kScreenWidth;
constexpr int kH = platform::kScreenHeight;

struct Place {
  std::size_t capacity;
  int x, y;
};
// Buffer ....................... Point
constexpr Place kPlaces[] = {
    {kLogoBufferSize, 120, 380},          // the logo on the start-up screen
    {kSmallPictureBufferSize, 140, 80},   // menu entry 1, first picture
    {kSmallPictureBufferSize, 190, 110},  // menu entry 1, second picture
    {kSmallPictureBufferSize, 230, 345},  // the placing game's third sample
    {kSmallPictureBufferSize, 570, 270},  // the counting game's last cell
    {kMenuPictureBufferSize, 380, 70},    // menu entry 3
    {kMenuPictureBufferSize, 380, 190},   // menu entry 6, the lowest right
};

// A screen of every colour, so that a placed picture shows wherever it lands.
const std::vector<std::uint8_t>& Background() {
  static std::vector<std::uint8_t> pixels = [] {
    FuzzFreshScreen();
    std::vector<std::uint8_t> p(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) p[y * kW + x] = static_cast<std::uint8_t>((x / 3 + y) % 16);
    return p;
  }();
  return pixels;
}

bool ScreenIs(const std::vector<std::uint8_t>& pixels) {
  return std::memcmp(platform::Pixels(), pixels.data(), pixels.size()) == 0;
}

// True when the screen differs from the background only inside the rectangle.
bool ChangedOnlyInside(int x1, int y1, int x2, int y2) {
  const std::vector<std::uint8_t>& back = Background();
  const std::uint8_t* now = platform::Pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (now[y * kW + x] != back[y * kW + x] && (x < x1 || x > x2 || y < y1 || y > y2)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t>& back = Background();
  FuzzWriteFile("picture.bmp", data, size);
  const std::string path = FuzzScratchFolder() + "/picture.bmp";
  for (const Place& place : kPlaces) {
    // Exactly the buffer's size, so that a read or write past it is caught.
    std::vector<std::uint8_t> buffer(place.capacity);
    try {
      LoadPicture(path, buffer);
    } catch (const headless::FatalError&) {
      continue;  // a bad file ends the program: that is the answer
    }
    std::copy(back.begin(), back.end(), platform::Pixels());
    try {
      PutImage(place.x, place.y, buffer);
    } catch (const headless::FatalError&) {
      // Refused before anything was drawn.
      if (!ScreenIs(back)) std::abort();
      continue;
    }
    int width = buffer[0] | buffer[1] << 8, height = buffer[2] | buffer[3] << 8;
    if (place.x + width > kW || place.y + height > kH) std::abort();
    if (!ChangedOnlyInside(place.x, place.y, place.x + width - 1, place.y + height - 1)) std::abort();
    PutImage(place.x, place.y, buffer);
    if (!ScreenIs(back)) std::abort();
  }
  return 0;
}
