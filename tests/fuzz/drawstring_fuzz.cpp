// Fuzzes the figure-string interpreter: any text, from a pen anywhere on
// the screen, must run to its end without a crash, skipping what it cannot
// read, and leave the pen within 16-bit reach.
#include "fuzz_support.h"
#include "toolkit/drawstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool opened = false;
  if (!opened) {
    FuzzFreshScreen();
    opened = true;
  }
  if (size < 2) return 0;
  SetPixel(data[0] * 640 / 256, data[1] * 480 / 256, 13);
  RunDrawString(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  int x, y, colour;
  GetPen(x, y, colour);
  if (x < -32768 || x > 32767 || y < -32768 || y > 32767) std::abort();
  return 0;
}
