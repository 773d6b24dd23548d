// Shared by the fuzz targets: a fresh headless screen, and a scratch folder
// to write the bytes under test into as the file the program reads.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// Makes a scratch folder once and works in it from then on.
inline void FuzzEnterScratchFolder() {
  static bool done = false;
  if (done) return;
  char templ[] = "/tmp/molo-fuzz-XXXXXX";
  if (mkdtemp(templ) == nullptr || chdir(templ) != 0) std::abort();
  done = true;
}

inline void FuzzWriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}
