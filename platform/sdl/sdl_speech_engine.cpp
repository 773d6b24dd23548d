// The SDL back-end's speech thread and the voice engine's process
// (molo-voice, platform/sdl/voice/molo_voice.cpp) it runs: started with a
// socket for its standard input and output and a pipe for its standard
// error, handed each request without ever waiting, its samples taken into
// the ring (sdl_speech.cpp) as room comes. An engine that ends, breaks the
// protocol, takes too long to start or stops answering while it speaks is
// killed, and started once more when it had said a text to its end without
// a complaint on its standard error; else, and after a second loss, the
// voice is silent for the run. Each loss is told in the one line of the run, with the first
// line espeak-ng wrote on its standard error, if any.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_speech_shared.h"
#include "platform/sdl/voice_protocol.h"

namespace {

using Steady = std::chrono::steady_clock;
using namespace platform::sdl::speech;
using namespace platform::sdl::voice;

// Where the installed game keeps molo-voice, from the folder of its program
// (/usr/games and /usr/libexec/molo); a build has it beside the program.
#ifndef MOLO_VOICE_FROM_PROGRAM
#define MOLO_VOICE_FROM_PROGRAM ""
#endif

// An engine must be up with its first voice this soon after it starts, and
// say something this soon after each request; else it is taken for stuck.
constexpr auto kStartLimit = std::chrono::seconds(3);
constexpr auto kAnswerLimit = std::chrono::seconds(3);
// How often the speech thread looks again while the ring has no room.
constexpr int kRoomWaitMs = 10;
// An engine is started this many times at most in a run.
constexpr int kStartsMax = 2;
// The sample rates an engine may tell.
constexpr std::uint32_t kRateLeast = 8000;
constexpr std::uint32_t kRateMost = 192000;
// A killed engine is waited for this long at most before it is left behind.
constexpr auto kReapLimit = std::chrono::milliseconds(200);

// The folder of the running program's own file.
std::string OwnFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

// molo-voice beside the program (a build), else where the package puts it.
std::string EnginePath() {
  const std::string folder = OwnFolder();
  std::error_code error;
  std::string beside = folder + "/molo-voice";
  if (*MOLO_VOICE_FROM_PROGRAM != '\0') {
    std::string installed =
        (std::filesystem::path(folder) / MOLO_VOICE_FROM_PROGRAM / "molo-voice").lexically_normal().string();
    if (!std::filesystem::exists(beside, error)) return installed;
  }
  return beside;
}

// Starts the engine with a socket for its standard input and output and a
// pipe for its standard error; false (with why) when it cannot be started.
bool Spawn(Engine& engine, std::string& why) {
  int link[2], errors[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) {
    why = std::string("no socket for the voice engine (") + std::strerror(errno) + ")";
    return false;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    why = std::string("no pipe for the voice engine (") + std::strerror(errno) + ")";
    close(link[0]);
    close(link[1]);
    return false;
  }
  const std::string path = EnginePath();
  const std::string parent = std::to_string(getpid());
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(parent.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // Nothing else of the game's (its display connection, its sound device).
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that Ctrl+C in the terminal reaches the game,
  // which then ends the engine, and not the engine behind its back; every
  // signal delivered, whatever the calling thread blocks.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  // An environment of its own: where espeak-ng looks for its data, and
  // nothing else of the game's (its display, its sound server, its session).
  std::vector<std::string> variables;
  for (const char* name : {"ESPEAK_DATA_PATH", "HOME"})
    if (const char* value = std::getenv(name)) variables.push_back(std::string(name) + "=" + value);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_t pid = -1;
  int status = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(link[1]);
  close(errors[1]);
  if (status != 0) {
    why = "the voice engine " + path + " cannot be started (" + std::strerror(status) + ")";
    close(link[0]);
    close(errors[0]);
    return false;
  }
  engine = Engine{};
  engine.pid = pid;
  engine.link = link[0];
  engine.errors = errors[0];
  fcntl(engine.link, F_SETFL, O_NONBLOCK);
  fcntl(engine.errors, F_SETFL, O_NONBLOCK);
  engine.startedAt = engine.heardAt = Steady::now();
  return true;
}

// How an engine that has ended ended, in words; waits kReapLimit at most.
std::string Reap(pid_t pid) {
  const Steady::time_point until = Steady::now() + kReapLimit;
  for (;;) {
    int status = 0;
    pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid && WIFSIGNALED(status))
      return "killed by signal " + std::to_string(WTERMSIG(status)) + ", " + strsignal(WTERMSIG(status));
    if (got == pid) return "exit status " + std::to_string(WEXITSTATUS(status));
    // Left behind (it may be stuck in the kernel): init takes it once the game ends.
    if (got < 0 || Steady::now() >= until) return "not reaped";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Ends the engine at once, whatever it is doing.
std::string Kill(Engine& engine) {
  if (engine.pid < 0) return "";
  kill(engine.pid, SIGKILL);
  close(engine.link);
  close(engine.errors);
  std::string how = Reap(engine.pid);
  engine = Engine{};
  ready = false;
  return how;
}

// Sends a request without ever waiting; false when the engine takes none.
bool SendRequest(Engine& engine, unsigned requestGeneration, const std::string& voice, const std::string& text) {
  const std::string bytes = RequestBytes(requestGeneration, voice, text);
  // Small enough to go whole into an empty socket; a full one means an
  // engine that reads nothing, which the answer limit catches.
  ssize_t sent = send(engine.link, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent != static_cast<ssize_t>(bytes.size())) return false;
  if (!text.empty() && !engine.answerDue) {
    engine.answerDue = true;
    engine.heardAt = Steady::now();
  }
  return true;
}

// An engine has said a text to its end in this run.
bool spokeOnce = false;

// The first line the engine wrote on its standard error, if any.
std::string complaint;
bool complaintWhole = false;

void TakeComplaints(Engine& engine) {
  char bytes[512];
  ssize_t n;
  while ((n = read(engine.errors, bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < n && !complaintWhole; ++i) {
      if (bytes[i] == '\n') complaintWhole = !complaint.empty();
      else if (complaint.size() < kEngineTextMax && static_cast<unsigned char>(bytes[i]) >= 0x20) complaint += bytes[i];
    }
}

std::string WithComplaint(const std::string& what) {
  return complaint.empty() ? what : what + "; espeak-ng said \"" + PrintableText(complaint, kEngineTextMax) + "\"";
}

// Reads what the engine sent; false when it has ended or broke the protocol.
bool ReadFrames(Engine& engine) {
  char bytes[8192];
  for (;;) {
    ssize_t n = recv(engine.link, bytes, sizeof bytes, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    engine.inbox.insert(engine.inbox.end(), bytes, bytes + n);
    if (!TakeFrames(engine)) return false;
    if (!engine.held.empty()) return true;
  }
}

// Samples that found no room: dropped once stale, else placed as room comes.
void PlaceHeld(Engine& engine) {
  if (engine.held.empty()) return;
  std::size_t placed = PlaceSamples(engine.held.data(), engine.held.size(), engine.heldGeneration);
  engine.held.erase(engine.held.begin(), engine.held.begin() + static_cast<long>(placed));
}

// Takes the request the program left, if any.
bool TakeRequest(unsigned& requestGeneration, std::string& voice, std::string& text) {
  std::lock_guard<std::mutex> hold(requestLock);
  if (!pending) return false;
  pending = false;
  requestGeneration = generation.load();
  voice = pendingVoice;
  text = std::move(pendingText);
  return true;
}

// How long the speech thread may wait for news: until the ring may have room
// for held samples, until the engine is overdue, or (an idle engine, or
// none) until it is woken.
int WaitMs(const Engine& engine) {
  if (engine.pid < 0) return -1;
  if (!engine.held.empty()) return kRoomWaitMs;
  Steady::time_point due;
  if (!engine.up)
    due = engine.startedAt + kStartLimit;
  else if (engine.answerDue)
    due = engine.heardAt + kAnswerLimit;
  else
    return -1;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - Steady::now()).count() + 1;
  return static_cast<int>(std::clamp<long long>(ms, 0, 60000));
}

}  // namespace

namespace platform::sdl::speech {

// Takes the frames read so far; false when the engine broke the protocol.
// Stops early when samples find no room in the ring (they wait in held).
bool TakeFrames(Engine& engine) {
  while (engine.held.empty()) {
    std::size_t left = engine.inbox.size() - engine.inboxAt;
    if (left < sizeof(Frame)) break;
    Frame frame;
    std::memcpy(&frame, engine.inbox.data() + engine.inboxAt, sizeof frame);
    const bool text = frame.kind == kProblem || frame.kind == kNotice;
    if (frame.value > kPayloadBytesMax && (frame.kind == kSamples || text)) return false;
    std::size_t payload = frame.kind == kSamples || text ? frame.value : 0;
    if (left < sizeof frame + payload) break;
    const char* data = engine.inbox.data() + engine.inboxAt + sizeof frame;
    engine.inboxAt += sizeof frame + payload;
    engine.heardAt = Steady::now();
    switch (frame.kind) {
      case kReady:
        // A rate no sound device plays is no engine's.
        if (frame.value < kRateLeast || frame.value > kRateMost) return false;
        voiceRate = static_cast<int>(frame.value);
        break;
      case kSamples: {
        // A frame of less than one sample brings none.
        if (payload < 2) break;
        std::vector<std::int16_t> samples(payload / 2);
        std::memcpy(samples.data(), data, samples.size() * 2);
        std::size_t placed = PlaceSamples(samples.data(), samples.size(), frame.generation);
        if (placed < samples.size()) {
          engine.held.assign(samples.begin() + static_cast<long>(placed), samples.end());
          engine.heldGeneration = frame.generation;
        }
        break;
      }
      case kDone:
        engine.up = true;
        ready = frame.value == 1;
        doneGeneration = frame.generation;
        if (frame.generation == generation.load() && engine.answerDue) {
          engine.answerDue = false;
          spokeOnce = spokeOnce || frame.value == 1;
        }
        break;
      case kProblem:
        // An engine that cannot start says why and ends: starting it again
        // would only say the same.
        if (!engine.up) engine.gaveUp = true;
        Tell(WithComplaint(PrintableText(std::string(data, payload), kEngineTextMax)));
        break;
      case kNotice:
        // A wall of the engine's that this system lacks; it speaks all the same.
        TellLine(PrintableText(std::string(data, payload), kEngineTextMax));
        break;
      default:
        return false;
    }
  }
  if (engine.inboxAt == engine.inbox.size()) {
    engine.inbox.clear();
    engine.inboxAt = 0;
  }
  return true;
}

void RunSpeechThread() {
  Engine engine;
  int starts = 0;
  std::string lost;
  while (!quitting.load()) {
    // A lost engine is told of at once; the line says whether it is
    // started once more. It is not when it never said a text to its end, or
    // complained before it went: its data is bad, and another would only
    // fail the same way (or say nonsense).
    if (!lost.empty()) {
      if (!spokeOnce || !complaint.empty()) starts = kStartsMax;
      if (starts < kStartsMax)
        TellLine(WithComplaint(lost) + "; it is started once more");
      else
        Tell(WithComplaint(lost));
      lost.clear();
    }
    if (engine.pid < 0 && starts < kStartsMax) {
      ++starts;
      std::string why;
      if (!Spawn(engine, why)) {
        Tell(why);
        starts = kStartsMax;
      } else {
        std::string voice;
        {
          std::lock_guard<std::mutex> hold(requestLock);
          voice = speechVoice;
        }
        // The voice of the language at start, loaded now so that the first
        // Say does not wait for it.
        SendRequest(engine, generation.load(), voice, "");
      }
    }
    PlaceHeld(engine);
    if (engine.pid >= 0 && engine.held.empty() && !TakeFrames(engine)) {
      lost = "the voice engine broke off (" + Kill(engine) + ")";
      continue;
    }
    std::array<pollfd, 3> fds = {{{wakeFd, POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}}};
    if (engine.pid >= 0) {
      if (engine.held.empty()) fds[1].fd = engine.link;
      fds[2].fd = engine.errors;
    }
    poll(fds.data(), fds.size(), WaitMs(engine));
    if (fds[0].revents & POLLIN) {
      eventfd_t count;
      eventfd_read(wakeFd, &count);
    }
    if (engine.pid < 0) {
      // No engine to hand requests to: they are dropped.
      unsigned g;
      std::string voice, text;
      TakeRequest(g, voice, text);
      continue;
    }
    if (fds[2].revents & (POLLIN | POLLHUP)) TakeComplaints(engine);
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !ReadFrames(engine)) {
      TakeComplaints(engine);
      if (engine.gaveUp) starts = kStartsMax;
      lost = "the voice engine stopped (" + Kill(engine) + ")";
      continue;
    }
    unsigned requestGeneration;
    std::string voice, text;
    if (TakeRequest(requestGeneration, voice, text)) SendRequest(engine, requestGeneration, voice, text);
    Steady::time_point now = Steady::now();
    bool slowStart = !engine.up && now - engine.startedAt > kStartLimit;
    bool silent = engine.up && engine.answerDue && engine.held.empty() && now - engine.heardAt > kAnswerLimit;
    if (slowStart || silent) {
      TakeComplaints(engine);
      Kill(engine);
      lost = std::string("the voice engine does not answer (") + (slowStart ? "at its start" : "while speaking") + ")";
    }
  }
  if (engine.pid >= 0) {
    TakeComplaints(engine);
    Kill(engine);
  }
  // Complaints of an engine that went on speaking: summed up at the end.
  if (!complaint.empty()) TellLine("the voice engine complained while speaking: \"" + PrintableText(complaint, kEngineTextMax) + "\"");
}

}  // namespace platform::sdl::speech
