// Fuzzes the help text: arbitrary bytes as "help.txt", then every help page
// shown and closed. Nothing may be drawn outside the panel, the screen must
// come back exactly, and no line may grow without bound.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEnterScratchFolder();
  FuzzWriteFile("help.txt", data, size);
  FuzzFreshScreen();
  try {
    LoadHelpText();
  } catch (const headless::FatalError&) {
    return 0;
  }
  for (const std::string& line : state.helpLines)
    if (line.size() > 4096) std::abort();
  // Something to restore under the panel.
  for (int i = 0; i < 64; ++i) DrawLine(i * 10, 0, 639 - i * 10, 479, i % 16);
  std::vector<std::uint8_t> before(platform::Pixels(), platform::Pixels() + 640 * 480);
  for (int page = 1; page <= 6; ++page) {
    int shown = page;
    headless::QueueKey("x");
    try {
      ShowHelpPage(shown);
    } catch (const headless::ScriptEnded&) {
      std::abort();  // the page did not close on a key
    }
    if (shown < 1 || shown > page) std::abort();
    if (!std::equal(before.begin(), before.end(), platform::Pixels())) std::abort();
  }
  return 0;
}
