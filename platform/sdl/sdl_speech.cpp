// The voice of the SDL back-end (see sdl_speech.h): Say hands the text to a
// thread of its own, which runs espeak-ng (Debian's libespeak-ng) with the
// voice of the speech language and puts the samples into a ring of half a
// second; the audio callback mixes the ring into the tones. The program's
// thread only ever takes a short lock to leave a request, so speech never
// holds up a wait, a flash or a signal.
//
// LIMITATIONS: no voice without espeak-ng's data (ESPEAK_DATA_PATH, as
// espeak-ng reads it, may point elsewhere) or without a sound device; one
// line on standard error says why, once per run. A voice whose data is only
// partly there may say nothing.
//
// Cutting off: every Say or StopSpeaking counts a new generation. Samples
// of an older generation are never mixed: the callback finds them stale and
// drops the ring, and the speech thread stops synthesising as soon as it
// sees the count move on.
#include "platform/sdl/sdl_speech.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_stderr.h"

namespace {

using Steady = std::chrono::steady_clock;

// espeak-ng hands over its samples in pieces of this length.
constexpr int kPieceMs = 20;
// Slower than espeak-ng's 175 words a minute: the listeners are four to seven.
constexpr int kWordsPerMinute = 150;
// espeak-ng's full volume peaks at about six times the tones' level.
constexpr int kVolumePercent = 45;
// How far synthesis may run ahead of the sound device: half a second.
constexpr int kRingSamples = 11025;
// A sample at least this far from silence counts as voiced (for the benchmark).
constexpr int kVoicedLevel = 300;
// A speech thread waiting for room in the ring looks again this often.
constexpr auto kRoomWait = std::chrono::milliseconds(10);

// --- Requests: the program's thread leaves them, the speech thread takes them.
std::mutex requestLock;
std::condition_variable requestCame;
std::string pendingText;          // guarded by requestLock
std::string pendingLanguage;      // guarded by requestLock
bool pending = false;             // guarded by requestLock
std::string speechLanguage = "en";  // guarded by requestLock
std::atomic<bool> quitting = false;
std::atomic<unsigned> generation = 0;

// The program's thread only.
std::thread speechThread;
bool started = false;

std::atomic<bool> ready = false;
std::atomic<int> deviceRate = 22050;
// espeak-ng's own, set as the engine starts; the audio callback reads it
// from the start, while the engine may still be loading.
std::atomic<int> voiceRate = 22050;

// --- The ring, guarded by ringLock: the speech thread fills it, the audio
// callback empties it.
std::mutex ringLock;
std::array<std::int16_t, kRingSamples> ring;
int ringHead = 0;
int ringLength = 0;
unsigned ringGeneration = 0;
// Where the callback stands between two voice samples when the rates differ.
double ringFraction = 0;

// The speech thread only: the generation being synthesised.
unsigned synthGeneration = 0;

// The latency probe: steady-clock nanoseconds of the last Say and of the
// first voiced sample of its generation handed to the device.
std::atomic<long long> sayAt = 0;
std::atomic<long long> voicedAt = 0;
unsigned probedGeneration = 0;  // the audio callback only

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// One line on standard error, at most once per run, whatever goes wrong.
void Tell(const std::string& what) {
  static std::atomic<bool> told = false;
  if (told.exchange(true)) return;
  std::fprintf(stderr, "molo: no voice: %s; the game plays on without it\n", what.c_str());
}

// espeak-ng writes its complaints (a missing dictionary, say) straight to
// standard error; while it loads, they go to a scratch file instead, so that
// Tell can pass the first of them on as its one line.
struct CapturedError {
  int saved = -1;
  std::FILE* file = nullptr;
};

CapturedError CaptureStandardError() {
  CapturedError captured;
  captured.file = std::tmpfile();
  if (captured.file != nullptr) captured.saved = platform::sdl::RedirectStandardError(fileno(captured.file));
  return captured;
}

// Gives standard error back; returns the first line written meanwhile.
std::string ReleaseStandardError(CapturedError& captured) {
  std::string line;
  if (captured.file == nullptr) return line;
  platform::sdl::RestoreStandardError(captured.saved);
  std::rewind(captured.file);
  for (int c = std::fgetc(captured.file); c != EOF && c != '\n' && line.size() < 200;
       c = std::fgetc(captured.file))
    line += static_cast<char>(c);
  std::fclose(captured.file);
  captured.file = nullptr;
  return line;
}

std::string StatusText(espeak_ng_STATUS status) {
  char text[256] = "";
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// Called by espeak-ng with each piece of samples (wav null at the end); a
// return of 1 stops the synthesis. Waits for room in the ring, so that
// synthesis runs no further ahead of the device than the ring holds.
int TakeSamples(short* wav, int count, espeak_EVENT*) {
  if (wav == nullptr) return 0;
  int done = 0;
  while (done < count) {
    {
      std::lock_guard<std::mutex> hold(ringLock);
      if (generation.load() != synthGeneration || quitting.load()) return 1;
      if (ringGeneration != synthGeneration) {
        ringHead = ringLength = 0;
        ringFraction = 0;
        ringGeneration = synthGeneration;
      }
      int n = std::min(kRingSamples - ringLength, count - done);
      for (int i = 0; i < n; ++i) ring[(ringHead + ringLength + i) % kRingSamples] = wav[done + i];
      ringLength += n;
      done += n;
    }
    if (done < count) {
      std::unique_lock<std::mutex> hold(requestLock);
      requestCame.wait_for(hold, kRoomWait,
                           [] { return generation.load() != synthGeneration || quitting.load(); });
    }
  }
  return 0;
}

// espeak-ng is started once per run and never terminated: terminating it and
// starting it again can leave its own threads waiting on each other.
bool StartEngine() {
  static int engine = 0;  // 0 not yet, 1 running, -1 failed
  if (engine != 0) return engine > 0;
  engine = -1;
  CapturedError captured = CaptureStandardError();
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kPieceMs, nullptr);
  std::string said = ReleaseStandardError(captured);
  if (status != ENS_OK) {
    Tell("espeak-ng cannot start; its data (the package espeak-ng-data) is missing or unreadable (" +
         StatusText(status) + (said.empty() ? "" : "; " + said) + ")");
    return false;
  }
  espeak_SetSynthCallback(TakeSamples);
  espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
  espeak_ng_SetParameter(espeakVOLUME, kVolumePercent, 0);
  voiceRate = espeak_ng_GetSampleRate();
  if (voiceRate.load() <= 0) return false;
  engine = 1;
  return true;
}

// Loads the voice of a language; false (and silence for it) when there is none.
bool LoadVoice(const std::string& language) {
  CapturedError captured = CaptureStandardError();
  espeak_ng_STATUS status = espeak_ng_SetVoiceByName(language.c_str());
  std::string said = ReleaseStandardError(captured);
  if (status != ENS_OK) {
    Tell("espeak-ng has no voice for \"" + language + "\" (" + StatusText(status) + ")");
    return false;
  }
  // Loaded, but with a complaint: it may say nothing.
  if (!said.empty()) Tell("the voice for \"" + language + "\" is incomplete (" + said + ")");
  return true;
}

void RunSpeechThread() {
  if (!StartEngine()) return;
  std::string voiceLanguage;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    voiceLanguage = speechLanguage;
  }
  // The voice of the language at start, loaded now so that the first Say
  // does not wait for it.
  bool voiceLoaded = LoadVoice(voiceLanguage);
  ready = voiceLoaded;
  for (;;) {
    std::string text, language;
    {
      std::unique_lock<std::mutex> hold(requestLock);
      requestCame.wait(hold, [] { return pending || quitting.load(); });
      if (quitting.load()) break;
      text = std::move(pendingText);
      language = pendingLanguage;
      pending = false;
      synthGeneration = generation.load();
    }
    if (language != voiceLanguage) {
      voiceLanguage = language;
      voiceLoaded = LoadVoice(language);
    }
    if (!voiceLoaded) continue;
    espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                   espeakCHARS_UTF8, nullptr, nullptr);
    if (status != ENS_OK && status != ENS_SPEECH_STOPPED && generation.load() == synthGeneration)
      Tell("espeak-ng could not say a text (" + StatusText(status) + ")");
  }
}

// Language codes are letters with a region after a hyphen at most ("en",
// "pt-BR"); anything else would be a file name to espeak-ng.
bool IsLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 16 || code[0] == '-') return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
      return false;
  return true;
}

}  // namespace

namespace platform::sdl {

void StartSpeech(int rate) {
  if (started) return;
  deviceRate = rate > 0 ? rate : 22050;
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
  requestCame.notify_all();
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
  voicedAt = 0;
  sayAt = NowNs();
  {
    std::lock_guard<std::mutex> hold(requestLock);
    pendingText = text;
    pendingLanguage = speechLanguage;
    pending = true;
    ++generation;
  }
  requestCame.notify_all();
}

void StopSpeaking() {
  if (!started) return;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    pending = false;
    ++generation;
  }
  requestCame.notify_all();
}

void SetSpeechLanguage(const std::string& code) {
  std::lock_guard<std::mutex> hold(requestLock);
  speechLanguage = IsLanguageCode(code) ? code : "en";
}

void PrepareSpeech() {}

}  // namespace platform
