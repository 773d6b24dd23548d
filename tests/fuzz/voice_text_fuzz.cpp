// Sends any text to the desktop voice's real engine (molo-voice beside the
// fuzzer, built under the same sanitizers) the way the game does: cleaned by
// the toolkit's Say, in the voice of a language of the table chosen by the
// first byte, while the audio callback's pulls empty the ring. espeak-ng may
// fail on a text (its memory errors end the engine): the game must play on.
// Fails when Say waits on the engine, when the speech thread neither hears
// the engine finish nor gives it up within its limits, or when the voice
// cannot be ended and started again at once. At the end it says how often
// the engine was lost.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "language/table.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_speech_shared.h"
#include "toolkit/speech.h"

// The toolkit's voice switch tells the sound back-end, which is not here.
namespace platform {
void SetVoiceWanted(bool) {}
}  // namespace platform

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform::sdl;

constexpr int kRate = 22050;
std::vector<std::string> voices;
long texts = 0, losses = 0;

double SecondsSince(Clock::time_point then) { return std::chrono::duration<double>(Clock::now() - then).count(); }

// The voice started, up within a few seconds.
void StartVoice() {
  StartSpeech(kRate);
  const Clock::time_point started = Clock::now();
  while (!SpeechReady()) {
    if (SecondsSince(started) > 10) {
      std::fprintf(stderr, "voice_text: the engine did not come up\n");
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int row = 0; row < kLanguageRowCount; ++row)
    if (*kLanguageRows[row].voice) voices.push_back(kLanguageRows[row].voice);
  StartVoice();
  std::atexit([] {
    StopSpeech();
    std::fprintf(stderr, "voice_text: %ld texts, the engine lost %ld times, the game played on\n", texts, losses);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ++texts;
  platform::SetSpeechLanguage(voices[data[0] % voices.size()], "");
  const Clock::time_point asked = Clock::now();
  Say(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  // Say only hands the text over; under the sanitizers on a busy machine
  // that can still take tens of milliseconds, while waiting for the engine
  // would take its whole reading of the text, most of them far longer.
  if (SecondsSince(asked) > 0.2) {
    std::fprintf(stderr, "voice_text: Say waited %.3f s\n", SecondsSince(asked));
    std::abort();
  }
  // What the engine says is pulled until it is done with the text, or the
  // speech thread has given it up (it ended, broke the protocol, hung).
  const unsigned asking = speech::generation.load();
  std::vector<std::int16_t> buffer(512);
  while (speech::doneGeneration.load() != asking && SpeechReady()) {
    if (SecondsSince(asked) > 8) {
      std::fprintf(stderr, "voice_text: the engine was neither heard to the end nor given up\n");
      std::abort();
    }
    if (MixSpeech(buffer.data(), static_cast<int>(buffer.size())) < static_cast<int>(buffer.size()))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!SpeechReady()) {
    ++losses;
    const Clock::time_point stopping = Clock::now();
    StopSpeech();
    if (SecondsSince(stopping) > 1) {
      std::fprintf(stderr, "voice_text: the voice took %.3f s to end\n", SecondsSince(stopping));
      std::abort();
    }
    StartVoice();
  }
  return 0;
}
