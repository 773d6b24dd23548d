// Fuzzes the value of the menu's typed text: any keys typed, the value is
// either refused or a 16-bit number, and a blank typed anywhere changes
// nothing.
#include "fuzz_support.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int value = 12345678;
  bool fits = TypedNumberValue(text, value);
  if (fits && (value < -32768 || value > 32767)) std::abort();
  if (size > 0) {
    int spaced = 12345678;
    bool spacedFits = TypedNumberValue(text.insert(data[0] % (size + 1), " "), spaced);
    if (spacedFits != fits || spaced != value) std::abort();
  }
  return 0;
}
