// The voice engine on its own, started as the game starts it (a socket for
// its standard input and output, an environment of HOME alone), for
// bench/voice_sandbox.sh:
//   engine-probe ENGINE   prints, tab-separated: milliseconds from the start
//                         to the first voice loaded, from a request to its
//                         first samples (a sentence), the engine's peak
//                         resident memory (VmHWM) and its proportional set
//                         (Pss) and private memory after speaking, in kB
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sdl/voice_protocol.h"

namespace {

using namespace platform::sdl::voice;
using Clock = std::chrono::steady_clock;

bool ReadAll(int fd, void* data, std::size_t length) {
  char* at = static_cast<char*>(data);
  while (length > 0) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 10000) != 1) return false;
    ssize_t n = read(fd, at, length);
    if (n <= 0) return false;
    at += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

void Ask(int link, std::uint32_t generation, const std::string& text) {
  const std::string bytes = RequestBytes(generation, "en", text);
  if (write(link, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::exit(1);
}

// Frames up to generation's kDone; the time of its first samples.
Clock::time_point AnswerTo(int link, std::uint32_t generation) {
  Clock::time_point first{};
  for (;;) {
    Frame frame{};
    if (!ReadAll(link, &frame, sizeof frame)) std::exit(1);
    if (frame.kind == kSamples || frame.kind == kProblem || frame.kind == kNotice) {
      std::string payload(frame.value, '\0');
      if (!ReadAll(link, payload.data(), payload.size())) std::exit(1);
      if (frame.kind == kSamples && first == Clock::time_point{}) first = Clock::now();
    }
    if (frame.kind == kDone && frame.generation == generation) return first == Clock::time_point{} ? Clock::now() : first;
  }
}

long Field(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  long total = 0;
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) total += std::atol(line.c_str() + name.size());
  return total;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engine-probe ENGINE\n");
    return 2;
  }
  int link[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDOUT_FILENO);
  const std::string parent = std::to_string(getpid());
  const char* home = std::getenv("HOME");
  const std::string homeVariable = std::string("HOME=") + (home != nullptr ? home : "/");
  char* engineArgv[] = {argv[1], const_cast<char*>(parent.c_str()), nullptr};
  char* environment[] = {const_cast<char*>(homeVariable.c_str()), nullptr};
  pid_t engine = -1;
  const Clock::time_point started = Clock::now();
  if (posix_spawn(&engine, argv[1], &actions, nullptr, engineArgv, environment) != 0) return 1;
  close(link[1]);
  Ask(link[0], 1, "");
  AnswerTo(link[0], 1);
  const double up = Ms(Clock::now() - started);
  const Clock::time_point asked = Clock::now();
  Ask(link[0], 2, "Make the number with tens and ones. Click a head: the big one drops a ten.");
  const double first = Ms(AnswerTo(link[0], 2) - asked);
  const std::string proc = "/proc/" + std::to_string(engine);
  const long peak = Field(proc + "/status", "VmHWM:");
  const long pss = Field(proc + "/smaps_rollup", "Pss:");
  const long own = Field(proc + "/smaps_rollup", "Private_Clean:") + Field(proc + "/smaps_rollup", "Private_Dirty:");
  close(link[0]);
  waitpid(engine, nullptr, 0);
  std::printf("%.3f\t%.3f\t%ld\t%ld\t%ld\n", up, first, peak, pss, own);
  return 0;
}
