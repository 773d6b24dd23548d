// What the two halves of the SDL back-end's voice share: the requests and
// the ring of sdl_speech.cpp (the program's side and the audio callback's)
// and the speech thread of sdl_speech_engine.cpp, which runs the engine's
// process. Nothing outside these two files includes this.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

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
// The generation of the last request the engine said it was done with (for
// the fuzz target that waits on it).
extern std::atomic<unsigned> doneGeneration;

// Puts samples of a generation into the ring, as many as there is room for;
// returns how many it took (all of them when they are stale).
std::size_t PlaceSamples(const std::int16_t* samples, std::size_t count, unsigned samplesGeneration);

// One line on standard error ("molo: " and line), at most once per run,
// whatever goes wrong; Tell gives it as the voice lost for the run.
void TellLine(const std::string& line);
void Tell(const std::string& what);
bool Told();
// Text from the engine made fit for a line on a terminal: printable ASCII
// and UTF-8 letters kept, every other byte a '?', at most most bytes (cut
// before a character).
constexpr std::size_t kEngineTextMax = 200;
std::string PrintableText(const std::string& text, std::size_t most);

// The engine's process as the speech thread sees it.
struct Engine {
  pid_t pid = -1;
  int link = -1;    // the socket: requests out, frames in
  int errors = -1;  // the engine's standard error
  bool up = false;  // its first voice request has been answered
  bool gaveUp = false;  // it said why it cannot start
  std::chrono::steady_clock::time_point startedAt;
  std::chrono::steady_clock::time_point heardAt;
  // A request with text is waiting for its kDone.
  bool answerDue = false;
  // Frames read but not yet taken, and samples of the current generation
  // that found no room in the ring yet.
  std::vector<char> inbox;
  std::size_t inboxAt = 0;
  std::vector<std::int16_t> held;
  unsigned heldGeneration = 0;
};

// Takes the frames in the engine's inbox (platform/sdl/voice_protocol.h);
// false when the engine broke the protocol. Stops early when samples find no
// room in the ring (they wait in held).
bool TakeFrames(Engine& engine);

// The speech thread: starts the engine, hands it the requests, takes its
// samples into the ring, until quitting.
void RunSpeechThread();

}  // namespace platform::sdl::speech
