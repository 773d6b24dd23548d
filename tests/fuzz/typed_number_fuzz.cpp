// Fuzzes the value of the menu's typed text: any keys typed, the value is
// either refused or a 16-bit number.
#include "fuzz_support.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int value = 12345678;
  if (TypedNumberValue(std::string(reinterpret_cast<const char*>(data), size), value) &&
      (value < -32768 || value > 32767))
    std::abort();
  return 0;
}
