// Standard error turned aside for a while: audio libraries and the speech
// engine write their complaints straight to it, and the SDL back-end decides
// what of that a user sees.
#pragma once

namespace platform::sdl {

// Sends standard error to the open file fd (the caller keeps fd) and returns
// the saved original, or -1 when nothing was turned aside.
int RedirectStandardError(int fd);
// Puts back what RedirectStandardError saved (nothing for -1).
void RestoreStandardError(int saved);

}  // namespace platform::sdl
