// Tones for the SDL back-end (see sdl_sound.h): PlayTone and Beep queue square
// waves that the audio callback plays one after the other, and the voice
// (sdl_speech.cpp) is mixed in on top of them.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_stderr.h"
#include "platform/tones.h"

namespace {

// Low enough to be cheap, high enough for every tone a child can hear well.
constexpr int kSampleRate = 22050;
// About 23 ms per callback: a tone starts that soon after it is asked for.
constexpr int kBufferSamples = 512;
// A square wave at full scale is harsh; this is a comfortable loudness.
constexpr Sint16 kAmplitude = 4000;
// The scanning's tick, softly.
constexpr Sint16 kTickAmplitude = 900;

struct Tone {
  int hz;       // 0 (or out of hearing) for a rest of the same length
  long samples;
  Sint16 amplitude;
};

// The queue the callback plays from; touched only under the device lock.
// A full queue drops new tones rather than blocking the program.
std::array<Tone, 64> queue;
int queueHead = 0;
int queueLength = 0;
Tone current{0, 0, 0};
double phase = 0;  // 0..1 through the current period

SDL_AudioDeviceID device = 0;
int rate = kSampleRate;
// The voice is on: its engine runs while there is a device to hear it on.
bool voiceWanted = false;

// No sound at all: one line, once per run, with SDL's reason.
void TellNoSound(const char* reason) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "molo: no sound device (%s); the game plays on silently\n", reason);
}

void FillAudio(void*, Uint8* stream, int length) {
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  int count = length / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i < count; ++i) {
    while (current.samples == 0 && queueLength > 0) {
      current = queue[queueHead];
      queueHead = (queueHead + 1) % static_cast<int>(queue.size());
      --queueLength;
      phase = 0;
    }
    if (current.samples == 0) {
      out[i] = 0;
      continue;
    }
    --current.samples;
    // Tones too low or too high to be a square wave at this rate are rests.
    if (current.hz < 20 || current.hz * 2 > rate) {
      out[i] = 0;
      continue;
    }
    out[i] = phase < 0.5 ? current.amplitude : static_cast<Sint16>(-current.amplitude);
    phase += static_cast<double>(current.hz) / rate;
    if (phase >= 1) phase -= 1;
  }
  platform::sdl::MixSpeech(out, count);
}

void QueueTone(int hz, long samples, Sint16 amplitude = kAmplitude) {
  if (device == 0 || samples <= 0) return;
  SDL_LockAudioDevice(device);
  if (queueLength < static_cast<int>(queue.size())) {
    queue[(queueHead + queueLength) % static_cast<int>(queue.size())] = {hz, samples, amplitude};
    ++queueLength;
  }
  SDL_UnlockAudioDevice(device);
}

}  // namespace

namespace platform::sdl {

void OpenSound() {
  if (device != 0) return;
  // A machine without sound is no error here, so the libraries' complaints
  // about a missing sound card go to /dev/null while the device is looked for.
  int null = open("/dev/null", O_WRONLY);
  int saved = null >= 0 ? RedirectStandardError(null) : -1;
  if (null >= 0) close(null);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    RestoreStandardError(saved);
    TellNoSound(SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  RestoreStandardError(saved);
  if (device == 0) {
    TellNoSound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate = have.freq;
  queueHead = queueLength = 0;
  current = {0, 0, 0};
  SDL_PauseAudioDevice(device, 0);
  // The voice needs the device; its engine loads in the background.
  if (voiceWanted) platform::sdl::StartSpeech(rate);
}

void CloseSound() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  platform::sdl::StopSpeech();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl

namespace platform {

void PlayTone(int hz, int ticks) {
  QueueTone(hz, static_cast<long>(ticks * rate / tones::kTicksPerSecond + 0.5));
}

void Beep() { QueueTone(tones::kBeepHz, static_cast<long>(tones::kBeepSeconds * rate)); }

void PlayTick() { QueueTone(tones::kTickHz, static_cast<long>(tones::kTickSeconds * rate), kTickAmplitude); }

void SetVoiceWanted(bool wanted) {
  voiceWanted = wanted;
  if (wanted && device != 0) platform::sdl::StartSpeech(rate);
}

}  // namespace platform
