// The voice of the SDL back-end: espeak-ng synthesises in a process of its
// own (molo-voice), a thread here takes its samples, and they wait in a short
// ring that the audio callback mixes in.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Starts the speech thread, which starts the engine and loads the voice in
// the background; from then on Say speaks into a device of this sample rate.
void StartSpeech(int deviceRate);
// Ends the engine and the speech thread at once, whatever the engine is
// doing (what is being said stops); Say is silent again.
void StopSpeech();
// Adds what the voice has ready to count samples of out and returns how many
// got some (the rest had none ready); the audio callback calls it, with the
// device locked.
int MixSpeech(std::int16_t* out, int count);

// For the benchmark: whether the engine is up with a voice, and the time in
// seconds from the last Say to the first voiced sample handed to the device
// (false while there is none yet).
bool SpeechReady();
// For the tests: the voice's one line on standard error has been written.
bool SpeechProblemTold();
bool LastSpeechLatency(double& seconds);

}  // namespace platform::sdl
