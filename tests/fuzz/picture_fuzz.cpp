// Fuzzes the picture loader: arbitrary bytes as a picture file, loaded into
// each kind of buffer and placed where the game places such a picture. A
// bad file must end in a fatal stop, never a read or write out of bounds.
#include <array>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "toolkit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEnterScratchFolder();
  FuzzWriteFile("picture.bmp", data, size);
  // Buffer size ........................ placement point
  struct Place {
    std::size_t capacity;
    int x, y;
  };
  constexpr std::array<Place, 3> kPlaces = {{
      {kLogoBufferSize, 120, 380},        // the logo
      {kSmallPictureBufferSize, 140, 80},  // a small picture
      {kMenuPictureBufferSize, 380, 70},   // a menu picture
  }};
  for (const Place& place : kPlaces) {
    FuzzFreshScreen();
    std::vector<std::uint8_t> buffer(place.capacity);
    try {
      LoadPicture("picture.bmp", buffer);
      PutImage(place.x, place.y, buffer);
    } catch (const headless::FatalError&) {
      // A picture that does not fit ends the program: that is the answer.
    }
  }
  return 0;
}
