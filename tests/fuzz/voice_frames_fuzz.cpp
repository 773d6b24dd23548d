// Fuzzes the game's reader of what the voice engine sends (the speech
// thread's TakeFrames): any bytes, as they would come from an engine that
// went wrong (frames of generation 7 are for the request being said),
// handed over in pieces of the first byte's length, the audio
// callback emptying the ring meanwhile. Fails when the reader keeps more
// than one frame's worth of bytes it cannot take, holds more samples than a
// frame brings, takes a sample rate out of range, or when a text of the
// engine's comes out unfit for a terminal line (a control byte, bad UTF-8,
// too long).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_speech_shared.h"
#include "platform/sdl/voice_protocol.h"

namespace {

using namespace platform::sdl;
using namespace platform::sdl::speech;

// A line fit for a terminal: printable, whole UTF-8 characters, short enough.
void CheckPrintable(const std::string& text, std::size_t most) {
  if (text.size() > most) std::abort();
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) std::abort();
    std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c >= 0x80 && c < 0xC2) std::abort();
    if (i + length > text.size()) std::abort();
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) std::abort();
    // No C1 control (U+0080..U+009F).
    if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) std::abort();
    i += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] == 0 ? size : data[0];
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  CheckPrintable(PrintableText(std::string(bytes, length), kEngineTextMax), kEngineTextMax);

  // Frames of generation 7 are the current request's; the ring starts empty.
  Engine engine;
  generation = 7;
  std::vector<std::int16_t> out(512);
  while (MixSpeech(out.data(), static_cast<int>(out.size())) > 0) {
  }
  std::size_t at = 0;
  bool broken = false;
  while (!broken && (at < length || !engine.held.empty())) {
    // Bytes are read only while no samples wait for room, as ReadFrames does.
    if (engine.held.empty() && at < length) {
      const std::size_t n = std::min(piece, length - at);
      engine.inbox.insert(engine.inbox.end(), bytes + at, bytes + at + n);
      at += n;
    }
    broken = !TakeFrames(engine);
    if (engine.inbox.size() - engine.inboxAt > sizeof(voice::Frame) + voice::kPayloadBytesMax + piece) std::abort();
    if (engine.held.size() > voice::kPayloadBytesMax / 2) std::abort();
    const int rate = voiceRate.load();
    if (rate < 8000 || rate > 192000) std::abort();
    // The audio callback makes room, and held samples go in as it does.
    if (!engine.held.empty()) {
      MixSpeech(out.data(), static_cast<int>(out.size()));
      const std::size_t placed = PlaceSamples(engine.held.data(), engine.held.size(), engine.heldGeneration);
      engine.held.erase(engine.held.begin(), engine.held.begin() + static_cast<long>(placed));
    }
  }
  return 0;
}
