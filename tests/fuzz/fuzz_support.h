// Shared by the fuzz targets: a fresh headless screen, and a scratch folder
// that the bytes under test are written into as the file the program reads.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "shell/state.h"
#include "toolkit/screen.h"

inline void FuzzFreshScreen() {
  headless::Reset();
  ResetProgramState();
  OpenScreen();
  ClearScreen();
  SetPaletteEntry(0, 42, 42, 42);
  SetPaletteEntry(13, 0, 0, 0);
}

// The scratch folder: made at the first call, removed when the fuzzer exits.
// The fuzzer itself stays in the folder it was started in, so that the paths
// on its command line and the crash files it writes mean what they say.
inline std::string FuzzScratchFolder() {
  static char folder[] = "/tmp/molo-fuzz-XXXXXX";
  static bool made = false;
  if (!made) {
    if (mkdtemp(folder) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    made = true;
  }
  return folder;
}

inline void FuzzWriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen((FuzzScratchFolder() + "/" + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Runs body with the scratch folder as the current one, for code that reads
// its file from there; a fatal stop inside ends the body and is passed on.
template <typename Body>
void FuzzInScratchFolder(Body body) {
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(FuzzScratchFolder());
  try {
    body();
  } catch (...) {
    std::filesystem::current_path(before);
    throw;
  }
  std::filesystem::current_path(before);
}
