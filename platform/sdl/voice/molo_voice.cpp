// molo-voice: the desktop game's voice engine, a process of its own so that
// nothing espeak-ng does (bad data, a crash, a hang) can touch the game. The
// game starts it when the voice is wanted, sends requests on standard input
// and takes samples from standard output (platform/sdl/voice_protocol.h);
// espeak-ng's complaints on standard error go to the game, which decides
// what of them a user sees. It ends when the game does; espeak-ng is never
// terminated, the process simply ends (_Exit).
//
// It is walled in (sandbox.cpp) once espeak-ng has loaded its data: it reads
// only the voice data, writes nothing, reaches no network and starts nothing,
// so that a text that takes espeak-ng over (its memory errors) can do no
// more than speak wrongly or end the engine. The game gives it an
// environment of its own.
//   molo-voice GAME_PID   (only ever started by the game)
#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#ifdef MOLO_VOICE_PROBE
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/voice/sandbox.h"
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

// The libraries that speaking runs on; every other one the engine has came
// with espeak-ng's audio output (PulseAudio's and ALSA's clients and what
// they need) or with its walls (libseccomp), and none of their code runs
// again once the walls are up.
constexpr const char* kSpeakingLibraries[] = {"libespeak-ng.", "libsonic.", "libstdc++.", "libgcc_s.",
                                              "libc.", "libm.", "ld-linux", "linux-vdso"};

// Hands back the pages those other libraries' code and constant data were
// read into (a few MB with PulseAudio's client); were any of it run again,
// it would be read in again from the file. Writable segments (relocated
// data) stay.
void HandBackUnusedCode() {
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void*) {
        const char* name = library->dlpi_name;
        if (name == nullptr || *name == '\0') return 0;  // the engine itself
        for (const char* speaking : kSpeakingLibraries)
          if (std::strstr(name, speaking) != nullptr) return 0;
        const long page = sysconf(_SC_PAGESIZE);
        for (int i = 0; i < library->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = library->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const std::uintptr_t from = (library->dlpi_addr + segment.p_vaddr) & ~static_cast<std::uintptr_t>(page - 1);
          const std::uintptr_t to = library->dlpi_addr + segment.p_vaddr + segment.p_memsz;
          madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        }
        return 0;
      },
      nullptr);
}

std::string StatusText(espeak_ng_STATUS status) {
  char text[256] = "";
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

#ifdef MOLO_VOICE_PROBE
// The test build of the engine (molo-voice-probe): once it is up, as it
// would be when a text made espeak-ng do something else, it tries what its
// walls are there to refuse, and says on standard error how each went:
//   probe: WHAT: refused (REASON) | done
// The request that asks for it has the text "\x01probe PORT SOCKET": a TCP
// port on 127.0.0.1 and a Unix socket's path that the test listens on.
void Tried(const char* what, bool done) {
  std::fprintf(stderr, "probe: %s: %s%s%s\n", what, done ? "done" : "refused (", done ? "" : std::strerror(errno),
               done ? "" : ")");
}

void TryTheWalls(const std::string& request) {
  int port = 0;
  char socketPath[108] = "";
  std::sscanf(request.c_str(), "\x01probe %d %107s", &port, socketPath);
  const char* home = std::getenv("HOME");
  const std::string written = std::string(home != nullptr ? home : "/tmp") + "/written-by-the-engine";
  int fd = open(written.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  Tried("a new file in the home", fd >= 0);
  fd = open("/tmp/molo-voice-probe", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  Tried("a new file in /tmp", fd >= 0);
  fd = open("/etc/passwd", O_RDONLY | O_CLOEXEC);
  Tried("reading /etc/passwd", fd >= 0);
  const char* data = nullptr;
  espeak_Info(&data);
  fd = open((std::string(data != nullptr ? data : "") + "/phontab").c_str(), O_RDONLY | O_CLOEXEC);
  Tried("reading the voice data", fd >= 0);
  if (fd >= 0) close(fd);
  sockaddr_in tcp{};
  tcp.sin_family = AF_INET;
  tcp.sin_port = htons(static_cast<std::uint16_t>(port));
  tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Tried("a TCP connection to 127.0.0.1", fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&tcp), sizeof tcp) == 0);
  sockaddr_un local{};
  local.sun_family = AF_UNIX;
  std::memcpy(local.sun_path, socketPath, std::strlen(socketPath));
  fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Tried("a connection to a Unix socket", fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0);
  const pid_t child = fork();
  if (child == 0) std::_Exit(0);
  Tried("a new process", child > 0);
  char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
  char* const environment[] = {nullptr};
  pid_t program = -1;
  errno = posix_spawn(&program, "/bin/true", nullptr, nullptr, argv, environment);
  Tried("running a program", errno == 0);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Ends with the game, however the game ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 2 || getppid() != std::atoi(argv[1])) {
    std::fprintf(stderr, "molo-voice: the voice engine of molo, started by the game only\n");
    std::_Exit(2);
  }
  // What the loader read of the audio output's libraries is not needed until
  // espeak-ng sets its output up, and then only for a moment.
  HandBackUnusedCode();
  KeepPrivileges();
  Capture capture;
  StartCapture(capture);
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  std::string said = EndCapture(capture);
  // The data is loaded: the walls go up before espeak-ng's audio output
  // looks for a sound server, which it then cannot reach. What the audio
  // client says of that is no complaint about the data.
  std::string notice;
  if (status == ENS_OK) {
    const char* folder = nullptr;
    espeak_Info(&folder);
    ConfineEngine(folder != nullptr ? folder : "", notice);
    StartCapture(capture);
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kPieceMs, nullptr);
    EndCapture(capture);
    HandBackUnusedCode();
  }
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
  if (!notice.empty()) Send(kNotice, 0, static_cast<std::uint32_t>(notice.size()), notice.data());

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
#ifdef MOLO_VOICE_PROBE
    if (taken.text.rfind("\x01probe", 0) == 0) {
      TryTheWalls(taken.text);
      taken.text.clear();
    }
#endif
    if (voiceThere && !taken.text.empty())
      espeak_ng_Synthesize(taken.text.c_str(), taken.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                           nullptr, nullptr);
    Send(kDone, taken.generation, voiceThere ? 1 : 0);
  }
}
