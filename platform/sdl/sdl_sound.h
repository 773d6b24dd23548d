// Sound for the SDL back-end: a square wave from an audio callback fed by a
// small locked queue, with the voice mixed in. Without an audio device
// everything here stays silent.
#pragma once

namespace platform::sdl {

// Opens the audio device if there is one; silence (and no error) if not.
void OpenSound();
// Stops what sounds and gives the device back.
void CloseSound();

}  // namespace platform::sdl
