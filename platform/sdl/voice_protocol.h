// What the game and its voice engine (molo-voice, a process of its own) say
// to each other over the socket that is the engine's standard input and
// output. Both ends are on one machine, so numbers go in its own byte order.
#pragma once

#include <cstdint>
#include <string>

namespace platform::sdl::voice {

// The game to the engine: one request, then its voice's name and its text
// (UTF-8). A request cuts off whatever the engine is saying; one with no text
// only loads the voice (or, with the voice loaded, only stops).
struct Request {
  std::uint32_t generation;
  std::uint32_t voiceBytes;
  std::uint32_t textBytes;
};
constexpr std::uint32_t kVoiceBytesMax = 64;
constexpr std::uint32_t kTextBytesMax = 4000;
// A request as the socket carries it, the voice's name and the text cut to
// their limits.
inline std::string RequestBytes(std::uint32_t generation, const std::string& voice, const std::string& text) {
  const std::string name = voice.substr(0, kVoiceBytesMax), cut = text.substr(0, kTextBytesMax);
  const Request request{generation, static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(cut.size())};
  return std::string(reinterpret_cast<const char*>(&request), sizeof request) + name + cut;
}

// The engine to the game: a header, then value bytes of payload for
// kSamples (value / 2 samples, 16 bits each), kProblem and kNotice (the text).
enum Kind : std::uint32_t {
  kReady = 1,    // espeak-ng is up; value is its sample rate
  kSamples = 2,  // samples of the request of this generation
  kDone = 3,     // the request of this generation is over; value 1 when its voice is there
  kProblem = 4,  // what went wrong, in words, for the game's one line
  kNotice = 5,   // a wall of the engine's is missing, in words; it speaks all the same
};
struct Frame {
  std::uint32_t kind;
  std::uint32_t generation;
  std::uint32_t value;
};
constexpr std::uint32_t kPayloadBytesMax = 1 << 16;

}  // namespace platform::sdl::voice
