// What the two halves of the SDL back-end's voice share: the requests and
// the ring of sdl_speech.cpp (the program's side and the audio callback's)
// and the speech thread of sdl_speech_engine.cpp, which runs the engine's
// process. Nothing outside these two files includes this.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace platform::sdl::speech {

// --- Requests: the program's thread leaves them, the speech thread takes them.
extern std::mutex requestLock;
extern std::string pendingText;   // guarded by requestLock
extern std::string pendingVoice;  // guarded by requestLock
extern bool pending;              // guarded by requestLock
extern std::string speechVoice;   // guarded by requestLock: the voice at the engine's start
extern std::atomic<bool> quitting;
extern std::atomic<unsigned> generation;
// Written to wake the speech thread: a request, or the end.
extern int wakeFd;

// The engine is up with a voice; espeak-ng's sample rate, as it tells it.
extern std::atomic<bool> ready;
extern std::atomic<int> voiceRate;

// Puts samples of a generation into the ring, as many as there is room for;
// returns how many it took (all of them when they are stale).
std::size_t PlaceSamples(const std::int16_t* samples, std::size_t count, unsigned samplesGeneration);

// One line on standard error ("molo: " and line), at most once per run,
// whatever goes wrong; Tell gives it as the voice lost for the run.
void TellLine(const std::string& line);
void Tell(const std::string& what);
bool Told();

// The speech thread: starts the engine, hands it the requests, takes its
// samples into the ring, until quitting.
void RunSpeechThread();

}  // namespace platform::sdl::speech
