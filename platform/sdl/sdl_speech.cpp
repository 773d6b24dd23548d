// The voice of the SDL back-end (see sdl_speech.h). espeak-ng runs in a
// process of its own, molo-voice (platform/sdl/voice/molo_voice.cpp), so that
// nothing it does can crash, hang or slow the game: bad or missing data, a
// crash, a start that never returns. Say leaves the text for the speech
// thread (sdl_speech_engine.cpp), which hands it to the engine and puts the
// samples that come back into a ring of half a second; the audio callback
// mixes the ring into the tones. The program's thread only ever takes a short lock to leave a
// request, so speech never holds up a wait, a flash or a signal.
//
// LIMITATIONS: no voice without espeak-ng's data (ESPEAK_DATA_PATH, as
// espeak-ng reads it, may point elsewhere), without molo-voice beside the
// game or without a sound device; one line on standard error says why, once
// per run. An engine that dies or stops answering is killed; it is started
// once more when it had spoken without complaint, else (bad data) the
// voice stays silent, as after a second loss. What espeak-ng writes on
// its standard error never reaches the game's: its first line is given in
// the one line, if there is one, or at the end.
//
// Cutting off: every Say or StopSpeaking counts a new generation. Samples
// of an older generation are never mixed: the callback finds them stale and
// drops the ring, the speech thread drops them as they come, and the engine
// stops synthesising as soon as the next request reaches it.
#include "platform/sdl/sdl_speech.h"

#include <sys/eventfd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_speech_shared.h"

namespace platform::sdl::speech {

std::mutex requestLock;
std::string pendingText;
std::string pendingVoice;
bool pending = false;
std::string speechVoice = "en";
std::atomic<bool> quitting = false;
std::atomic<unsigned> generation = 0;
int wakeFd = -1;
std::atomic<bool> ready = false;
std::atomic<int> voiceRate = 22050;
std::atomic<unsigned> doneGeneration = 0;

}  // namespace platform::sdl::speech

namespace {

using Steady = std::chrono::steady_clock;
using namespace platform::sdl::speech;

// How far synthesis may run ahead of the sound device: half a second.
constexpr int kRingSamples = 11025;
// A sample at least this far from silence counts as voiced (for the benchmark).
constexpr int kVoicedLevel = 300;

// The program's thread only.
std::thread speechThread;
bool started = false;

std::atomic<int> deviceRate = 22050;

// --- The ring, guarded by ringLock: the speech thread fills it, the audio
// callback empties it.
std::mutex ringLock;
std::array<std::int16_t, kRingSamples> ring;
int ringHead = 0;
int ringLength = 0;
unsigned ringGeneration = 0;
// Where the callback stands between two voice samples when the rates differ.
double ringFraction = 0;

// The latency probe: steady-clock nanoseconds of the last Say and of the
// first voiced sample of its generation handed to the device.
std::atomic<long long> sayAt = 0;
std::atomic<long long> voicedAt = 0;
unsigned probedGeneration = 0;  // the audio callback only

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

std::atomic<bool> told = false;

// Language codes are letters with a region after a hyphen at most ("en",
// "pt-BR"); anything else would be a file name to espeak-ng.
bool IsLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 16 || code[0] == '-') return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
      return false;
  return true;
}




void Wake() {
  if (wakeFd >= 0) eventfd_write(wakeFd, 1);
}

}  // namespace

namespace platform::sdl::speech {

std::size_t PlaceSamples(const std::int16_t* samples, std::size_t count, unsigned samplesGeneration) {
  std::lock_guard<std::mutex> hold(ringLock);
  if (generation.load() != samplesGeneration) return count;
  if (ringGeneration != samplesGeneration) {
    ringHead = ringLength = 0;
    ringFraction = 0;
    ringGeneration = samplesGeneration;
  }
  std::size_t n = std::min<std::size_t>(kRingSamples - ringLength, count);
  for (std::size_t i = 0; i < n; ++i) ring[(ringHead + ringLength + i) % kRingSamples] = samples[i];
  ringLength += static_cast<int>(n);
  return n;
}

std::string PrintableText(const std::string& text, std::size_t most) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // How long the character is, and where its code point starts.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i) {
      const unsigned char next = at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
      if ((next & 0xC0) != 0x80) length = 0;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are no characters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool good = length > 0 && c >= kLeast[length] && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF &&
                      (c >= 0x20 && c != 0x7F) && !(c >= 0x80 && c < 0xA0);
    const std::size_t taken = good ? length : 1;
    if (out.size() + taken > most) break;
    if (good)
      out.append(text, at, length);
    else
      out += '?';
    at += taken;
  }
  return out;
}

void TellLine(const std::string& line) {
  if (told.exchange(true)) return;
  std::fprintf(stderr, "molo: %s\n", PrintableText(line, 2 * kEngineTextMax + 200).c_str());
}

void Tell(const std::string& what) { TellLine("no voice: " + what + "; the game plays on without it"); }

bool Told() { return told.load(); }

}  // namespace platform::sdl::speech

namespace platform::sdl {

void StartSpeech(int rate) {
  if (started) return;
  deviceRate = rate > 0 ? rate : 22050;
  if (wakeFd < 0) wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    Tell(std::string("no event file for the speech thread (") + std::strerror(errno) + ")");
    return;
  }
  quitting = false;
  ready = false;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    pending = false;
  }
  speechThread = std::thread(RunSpeechThread);
  started = true;
}

void StopSpeech() {
  if (!started) return;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    quitting = true;
    pending = false;
  }
  ++generation;
  Wake();
  speechThread.join();
  started = false;
  ready = false;
}

int MixSpeech(std::int16_t* out, int count) {
  std::lock_guard<std::mutex> hold(ringLock);
  unsigned current = generation.load();
  if (ringGeneration != current) {
    ringLength = 0;
    return 0;
  }
  const double step = static_cast<double>(voiceRate.load()) / deviceRate.load();
  int i = 0;
  for (; i < count && ringLength > 0; ++i) {
    // Between two voice samples when the device runs at another rate.
    int a = ring[ringHead];
    int b = ringLength > 1 ? ring[(ringHead + 1) % kRingSamples] : a;
    int voice = static_cast<int>(a + (b - a) * ringFraction);
    if (probedGeneration != current && std::abs(voice) >= kVoicedLevel) {
      probedGeneration = current;
      voicedAt = NowNs();
    }
    out[i] = static_cast<std::int16_t>(std::clamp(out[i] + voice, -32768, 32767));
    ringFraction += step;
    while (ringFraction >= 1 && ringLength > 0) {
      ringFraction -= 1;
      ringHead = (ringHead + 1) % kRingSamples;
      --ringLength;
    }
  }
  return i;
}

bool SpeechReady() { return ready.load(); }

bool SpeechProblemTold() { return Told(); }

bool LastSpeechLatency(double& seconds) {
  long long said = sayAt.load(), voiced = voicedAt.load();
  if (voiced == 0 || voiced < said) return false;
  seconds = (voiced - said) / 1e9;
  return true;
}

}  // namespace platform::sdl

namespace platform {

void Say(const std::string& text) {
  if (!started) return;
  {
    // A language espeak-ng has no voice for plays silent, told once.
    std::lock_guard<std::mutex> hold(requestLock);
    if (speechVoice.empty()) {
      Tell("espeak-ng has no voice for this language");
      return;
    }
  }
  voicedAt = 0;
  sayAt = NowNs();
  {
    std::lock_guard<std::mutex> hold(requestLock);
    pendingText = text;
    pendingVoice = speechVoice;
    pending = true;
    ++generation;
  }
  Wake();
}

void StopSpeaking() {
  if (!started) return;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    // An empty request: the engine stops, and the ring is stale already.
    pendingText.clear();
    pendingVoice = speechVoice;
    pending = true;
    ++generation;
  }
  Wake();
}

void SetSpeechLanguage(const std::string& voice, const std::string& /*tag*/) {
  std::lock_guard<std::mutex> hold(requestLock);
  // No voice: an empty name, and silence.
  speechVoice = voice.empty() || IsLanguageCode(voice) ? voice : "en";
}

void PrepareSpeech() {}

// The engine tells for itself, with one line, when it has no voice.
bool HasVoice() { return true; }

}  // namespace platform
