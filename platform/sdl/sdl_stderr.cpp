// Standard error turned aside (see sdl_stderr.h).
#include "platform/sdl/sdl_stderr.h"

#include <unistd.h>

#include <cstdio>

namespace platform::sdl {

int RedirectStandardError(int fd) {
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  // Only with a saved copy, or there would be no way back.
  if (saved >= 0) dup2(fd, STDERR_FILENO);
  return saved;
}

void RestoreStandardError(int saved) {
  if (saved < 0) return;
  // Text buffered meanwhile goes to the diverted target, not the restored original.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

}  // namespace platform::sdl
