// The voice engine's walls, shown on its test build (molo-voice-probe), which
// once up tries what a text that took espeak-ng over could try: a new file
// in the home and in /tmp, a file outside the voice data, a TCP connection
// and a Unix socket's to listeners of this test, a new process, a program.
// Each is refused, the voice data is still read, nothing reached the
// listeners or the disk, and the engine speaks on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/voice_protocol.h"

namespace {

using namespace platform::sdl::voice;

std::string OwnFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

void Ask(int link, std::uint32_t generation, const std::string& text) {
  const std::string bytes = RequestBytes(generation, "en", text);
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(link, bytes.data(), bytes.size()));
}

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

// Reads frames up to the kDone of generation; the samples' bytes and the
// texts of kNotice frames.
bool AnswerTo(int link, std::uint32_t generation, std::size_t& sampleBytes, std::string& notice) {
  for (;;) {
    Frame frame{};
    if (!ReadAll(link, &frame, sizeof frame)) return false;
    if (frame.kind == kSamples || frame.kind == kProblem || frame.kind == kNotice) {
      std::string payload(frame.value, '\0');
      if (!ReadAll(link, payload.data(), payload.size())) return false;
      if (frame.kind == kSamples) sampleBytes += payload.size();
      if (frame.kind == kNotice) notice += payload;
    }
    if (frame.kind == kDone && frame.generation == generation) return true;
  }
}

}  // namespace

TEST(VoiceSandbox, TheEngineIsRefusedFilesNetworkProcessesAndProgramsAndSpeaksOn) {
  char home[] = "/tmp/molo-sandbox-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(home));
  std::filesystem::remove("/tmp/molo-voice-probe");
  // The listeners: a TCP port on 127.0.0.1 and a Unix socket in the home.
  int tcp = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(0, bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ASSERT_EQ(0, listen(tcp, 4));
  ASSERT_EQ(0, getsockname(tcp, reinterpret_cast<sockaddr*>(&address), &length));
  const std::string socketPath = std::string(home) + "/listening";
  int local = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un named{};
  named.sun_family = AF_UNIX;
  std::strcpy(named.sun_path, socketPath.c_str());
  ASSERT_EQ(0, bind(local, reinterpret_cast<sockaddr*>(&named), sizeof named));
  ASSERT_EQ(0, listen(local, 4));

  // The engine, started as the game starts it.
  int link[2], errors[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link));
  ASSERT_EQ(0, pipe2(errors, O_CLOEXEC));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, link[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  const std::string program = OwnFolder() + "/molo-voice-probe", parent = std::to_string(getpid());
  const std::string homeVariable = std::string("HOME=") + home;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(parent.c_str()), nullptr};
  char* environment[] = {const_cast<char*>(homeVariable.c_str()), nullptr};
  pid_t engine = -1;
  ASSERT_EQ(0, posix_spawn(&engine, program.c_str(), &actions, nullptr, argv, environment)) << program;
  posix_spawn_file_actions_destroy(&actions);
  close(link[1]);
  close(errors[1]);

  std::size_t sampleBytes = 0;
  std::string notice;
  Ask(link[0], 1, "");
  ASSERT_TRUE(AnswerTo(link[0], 1, sampleBytes, notice));
  const bool landlock = notice.find("Landlock") == std::string::npos;
  Ask(link[0], 2, "\x01probe " + std::to_string(ntohs(address.sin_port)) + " " + socketPath);
  ASSERT_TRUE(AnswerTo(link[0], 2, sampleBytes, notice));
  // Behind its walls it still speaks.
  Ask(link[0], 3, "seventeen");
  ASSERT_TRUE(AnswerTo(link[0], 3, sampleBytes, notice));
  EXPECT_GT(sampleBytes, 10000u);
  close(link[0]);
  int status = 0;
  waitpid(engine, &status, 0);
  std::string said;
  char bytes[4096];
  for (ssize_t n; (n = read(errors[0], bytes, sizeof bytes)) > 0;) said.append(bytes, static_cast<std::size_t>(n));
  close(errors[0]);

  std::map<std::string, std::string> outcomes;
  for (std::size_t at = 0; (at = said.find("probe: ", at)) != std::string::npos;) {
    const std::size_t colon = said.find(": ", at + 7), end = said.find('\n', at);
    outcomes[said.substr(at + 7, colon - at - 7)] = said.substr(colon + 2, end - colon - 2);
    at = end;
  }
  const std::vector<std::pair<std::string, std::string>> kExpected = {
      {"a new file in the home", "refused"},
      {"a new file in /tmp", "refused"},
      {"reading /etc/passwd", landlock ? "refused" : "done"},
      {"reading the voice data", "done"},
      {"a TCP connection to 127.0.0.1", "refused"},
      {"a connection to a Unix socket", "refused"},
      {"a new process", "refused"},
      {"running a program", "refused"},
  };
  for (const auto& [what, outcome] : kExpected)
    EXPECT_EQ(outcome, outcomes[what].substr(0, outcome.size())) << what << "\n" << said;
  // Without Landlock, the line for the game says so.
  if (!landlock) {
    EXPECT_NE(std::string::npos, notice.find("its other walls stand")) << notice;
  }

  // Nothing reached the listeners or the disk.
  EXPECT_LT(accept(tcp, nullptr, nullptr), 0);
  EXPECT_LT(accept(local, nullptr, nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(std::string(home) + "/written-by-the-engine"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/molo-voice-probe"));
  // The listener took a connection from here.
  int here = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_EQ(0, connect(here, reinterpret_cast<sockaddr*>(&address), sizeof address));
  close(here);
  close(tcp);
  close(local);
  std::filesystem::remove_all(home);
}
