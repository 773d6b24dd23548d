// molo-voice: the desktop game's voice engine, a process of its own so that
// nothing espeak-ng does (bad data, a crash, a hang) can touch the game. The
// game starts it when the voice is wanted, sends requests on standard input
// and takes samples from standard output (platform/sdl/voice_protocol.h);
// espeak-ng's complaints on standard error go to the game, which decides
// what of them a user sees. It ends when the game does; espeak-ng is never
// terminated, the process simply ends (_Exit).
//   molo-voice GAME_PID   (only ever started by the game)
#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/voice_protocol.h"

namespace {

using namespace platform::sdl::voice;

// espeak-ng hands over its samples in pieces of this length.
constexpr int kPieceMs = 20;
// Slower than espeak-ng's 175 words a minute: the listeners are four to seven.
constexpr int kWordsPerMinute = 150;
// espeak-ng's full volume peaks at about six times the tones' level.
constexpr int kVolumePercent = 45;

// The generation of the request being synthesised, for its samples.
std::uint32_t speaking = 0;

bool WriteAll(const void* data, std::size_t length) {
  const char* at = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = write(STDOUT_FILENO, at, length);
    if (n <= 0) return false;
    at += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(void* data, std::size_t length) {
  char* at = static_cast<char*>(data);
  while (length > 0) {
    ssize_t n = read(STDIN_FILENO, at, length);
    if (n <= 0) return false;
    at += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

void Send(std::uint32_t kind, std::uint32_t generation, std::uint32_t value, const void* payload = nullptr) {
  Frame frame{kind, generation, value};
  // The game has gone: so does the engine.
  if (!WriteAll(&frame, sizeof frame) || (payload != nullptr && !WriteAll(payload, value))) std::_Exit(0);
}

void SendProblem(const std::string& text) {
  Send(kProblem, 0, static_cast<std::uint32_t>(text.size()), text.data());
}

// A request waits on standard input (or the game has gone).
bool RequestWaiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return poll(&in, 1, 0) > 0;
}

struct Taken {
  std::uint32_t generation = 0;
  std::string voice;
  std::string text;
};

bool ReadRequest(Taken& taken) {
  Request request{};
  if (!ReadAll(&request, sizeof request) || request.voiceBytes > kVoiceBytesMax ||
      request.textBytes > kTextBytesMax)
    return false;
  taken.generation = request.generation;
  taken.voice.assign(request.voiceBytes, '\0');
  taken.text.assign(request.textBytes, '\0');
  return ReadAll(taken.voice.data(), request.voiceBytes) && ReadAll(taken.text.data(), request.textBytes);
}

// Called by espeak-ng with each piece of samples (wav null at the end); a
// return of 1 stops the synthesis. A new request stops it, so that what is
// said is never older than what was last asked for.
int TakeSamples(short* wav, int count, espeak_EVENT*) {
  if (wav == nullptr || count <= 0) return 0;
  if (RequestWaiting()) return 1;
  Send(kSamples, speaking, static_cast<std::uint32_t>(count * sizeof(short)), wav);
  return 0;
}

// espeak-ng's complaints while it loads its data or a voice: taken from
// standard error into a pipe, so that a complaint makes that data count as
// damaged (a damaged dictionary may say nonsense, or crash later).
struct Capture {
  int saved = -1;
  int pipe[2] = {-1, -1};
};

void StartCapture(Capture& capture) {
  if (pipe2(capture.pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  capture.saved = dup(STDERR_FILENO);
  dup2(capture.pipe[1], STDERR_FILENO);
}

// A line espeak-ng writes of a voice that works: the dictionary was built
// without its long word list (Debian's Belarusian), and the voice reads by
// its spelling rules alone.
constexpr const char kNoFullDictionary[] = "Full dictionary is not installed for";

// The first line written meanwhile that is a complaint, if any.
std::string EndCapture(Capture& capture) {
  std::string line;
  if (capture.saved < 0) return line;
  dup2(capture.saved, STDERR_FILENO);
  close(capture.saved);
  close(capture.pipe[1]);
  char bytes[512];
  const ssize_t n = read(capture.pipe[0], bytes, sizeof bytes);
  for (ssize_t i = 0; i < n; ++i) {
    if (bytes[i] == '\n') {
      if (line.rfind(kNoFullDictionary, 0) != 0) break;
      line.clear();
    } else if (static_cast<unsigned char>(bytes[i]) >= 0x20) {
      line += bytes[i];
    }
  }
  if (line.rfind(kNoFullDictionary, 0) == 0) line.clear();
  close(capture.pipe[0]);
  return line;
}

std::string StatusText(espeak_ng_STATUS status) {
  char text[256] = "";
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the game, however the game ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 2 || getppid() != std::atoi(argv[1])) {
    std::fprintf(stderr, "molo-voice: the voice engine of molo, started by the game only\n");
    std::_Exit(2);
  }
  Capture capture;
  StartCapture(capture);
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kPieceMs, nullptr);
  std::string said = EndCapture(capture);
  if (status != ENS_OK) {
    SendProblem("espeak-ng cannot start; its data (the package espeak-ng-data) is missing or unreadable (" +
                StatusText(status) + (said.empty() ? "" : "; " + said) + ")");
    std::_Exit(1);
  }
  if (!said.empty()) {
    SendProblem("espeak-ng's data is damaged (" + said + ")");
    std::_Exit(1);
  }
  espeak_SetSynthCallback(TakeSamples);
  espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
  espeak_ng_SetParameter(espeakVOLUME, kVolumePercent, 0);
  Send(kReady, 0, static_cast<std::uint32_t>(espeak_ng_GetSampleRate()));

  std::string loaded;
  bool voiceThere = false;
  Taken taken;
  for (;;) {
    // Only the newest of the requests waiting counts.
    if (!ReadRequest(taken)) std::_Exit(0);
    while (RequestWaiting())
      if (!ReadRequest(taken)) std::_Exit(0);
    if (taken.voice != loaded || loaded.empty()) {
      loaded = taken.voice;
      StartCapture(capture);
      status = espeak_ng_SetVoiceByName(loaded.c_str());
      std::string said = EndCapture(capture);
      voiceThere = status == ENS_OK && said.empty();
      if (status != ENS_OK)
        SendProblem("espeak-ng has no voice for \"" + loaded + "\" (" + StatusText(status) + ")");
      else if (!said.empty())
        SendProblem("the voice for \"" + loaded + "\" is damaged (" + said + ")");
    }
    speaking = taken.generation;
    if (voiceThere && !taken.text.empty())
      espeak_ng_Synthesize(taken.text.c_str(), taken.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                           nullptr, nullptr);
    Send(kDone, taken.generation, voiceThere ? 1 : 0);
  }
}
