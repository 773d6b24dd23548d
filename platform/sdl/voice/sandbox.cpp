// The voice engine's walls (see sandbox.h): Landlock for the file system
// and, from kernels that have them, TCP and abstract sockets and signals;
// a seccomp filter (libseccomp) for the system calls. espeak-ng's audio
// output (pcaudiolib, and through it PulseAudio's and ALSA's clients) tries
// to reach a sound server as espeak-ng sets up its output, after the walls
// are up: its socket, its thread and its files are refused, and the engine,
// which hands every sample to the game, never needs them.
#include "platform/sdl/voice/sandbox.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Landlock's rights as the kernel's ABI versions added them; Debian's
// headers may be older than the kernel.
constexpr std::uint64_t kFsRightsAbi1 = (1ULL << 13) - 1;  // EXECUTE .. MAKE_SYM
constexpr std::uint64_t kFsRefer = 1ULL << 13;             // ABI 2
constexpr std::uint64_t kFsTruncate = 1ULL << 14;          // ABI 3
constexpr std::uint64_t kFsIoctlDev = 1ULL << 15;          // ABI 5
constexpr std::uint64_t kNetBindTcp = 1ULL << 0;           // ABI 4
constexpr std::uint64_t kNetConnectTcp = 1ULL << 1;        // ABI 4
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0;  // ABI 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;              // ABI 6
constexpr std::uint64_t kFsReadFile = 1ULL << 2;
constexpr std::uint64_t kFsReadDir = 1ULL << 3;

// The ruleset's attributes as the newest ABI has them; the kernel takes
// the fields it knows, the others being zero.
struct RulesetAttributes {
  std::uint64_t handledFs;
  std::uint64_t handledNet;
  std::uint64_t scoped;
};

// Landlock: what may be read is the voice data, and nothing may be written,
// made, removed or run anywhere, no TCP port bound or connected to, no
// abstract socket reached and no process outside signalled. The ABI
// version, or 0 (with why) when the kernel has no Landlock.
int WallFiles(const std::string& folder, std::string& why) {
  const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) {
    why = errno == ENOSYS || errno == EOPNOTSUPP ? "this kernel has no Landlock"
                                                  : std::string("Landlock: ") + std::strerror(errno);
    return 0;
  }
  RulesetAttributes attributes{kFsRightsAbi1, 0, 0};
  if (abi >= 2) attributes.handledFs |= kFsRefer;
  if (abi >= 3) attributes.handledFs |= kFsTruncate;
  if (abi >= 4) attributes.handledNet = kNetBindTcp | kNetConnectTcp;
  if (abi >= 5) attributes.handledFs |= kFsIoctlDev;
  if (abi >= 6) attributes.scoped = kScopeAbstractUnixSocket | kScopeSignal;
  const long ruleset = syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
  if (ruleset < 0) {
    why = std::string("Landlock: ") + std::strerror(errno);
    return 0;
  }
  bool walled = false;
  const int data = open(folder.c_str(), O_PATH | O_CLOEXEC | O_DIRECTORY);
  if (data >= 0) {
    landlock_path_beneath_attr beneath{kFsReadFile | kFsReadDir, data};
    walled = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0 &&
             syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    if (!walled) why = std::string("Landlock: ") + std::strerror(errno);
    close(data);
  } else {
    why = "Landlock: the voice data " + folder + ": " + std::strerror(errno);
  }
  close(static_cast<int>(ruleset));
  return walled ? static_cast<int>(abi) : 0;
}

// The system calls speaking needs once the data is loaded; every other is
// refused (EPERM), as the audio client's are.
constexpr int kAllowed[] = {
    SCMP_SYS(read), SCMP_SYS(write), SCMP_SYS(readv), SCMP_SYS(writev), SCMP_SYS(pread64), SCMP_SYS(lseek),
    SCMP_SYS(close), SCMP_SYS(fstat), SCMP_SYS(newfstatat), SCMP_SYS(statx), SCMP_SYS(getdents64),
    SCMP_SYS(poll), SCMP_SYS(ppoll), SCMP_SYS(fcntl), SCMP_SYS(dup), SCMP_SYS(dup2), SCMP_SYS(dup3),
    SCMP_SYS(pipe2), SCMP_SYS(brk), SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(madvise), SCMP_SYS(futex),
    SCMP_SYS(exit), SCMP_SYS(exit_group), SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigaction), SCMP_SYS(sigaltstack), SCMP_SYS(getpid), SCMP_SYS(gettid),
    SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(nanosleep),
    SCMP_SYS(clock_nanosleep), SCMP_SYS(sched_yield), SCMP_SYS(restart_syscall), SCMP_SYS(getrandom),
};

// Flags of open that make, change or empty a file.
constexpr unsigned kWritingFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND | (O_TMPFILE & ~O_DIRECTORY);

bool FilterSystemCalls(std::string& why) {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  if (filter == nullptr) {
    why = "seccomp cannot be set up";
    return false;
  }
  int status = 0;
  for (int call : kAllowed)
    if (status == 0) status = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0);
  // Files opened to read only.
  if (status == 0)
    status = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(openat), 1,
                              SCMP_A2(SCMP_CMP_MASKED_EQ, kWritingFlags, 0));
  if (status == 0)
    status = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(open), 1, SCMP_A1(SCMP_CMP_MASKED_EQ, kWritingFlags, 0));
  // Memory that is never run: no code is loaded from here on.
  for (int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)})
    if (status == 0)
      status = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1, SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
  // Signals to itself only (abort).
  if (status == 0)
    status = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                              SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid())));
  if (status == 0) status = seccomp_load(filter);
  seccomp_release(filter);
  if (status != 0) why = std::string("seccomp: ") + std::strerror(-status);
  return status == 0;
}

}  // namespace

namespace platform::sdl::voice {

void KeepPrivileges() { prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0); }

void ConfineEngine(const std::string& dataFolder, std::string& notice) {
  std::string filesWhy, callsWhy;
  const bool files = WallFiles(dataFolder, filesWhy) > 0;
  const bool calls = FilterSystemCalls(callsWhy);
  notice.clear();
  if (files && calls) return;
  if (!files && !calls) {
    notice = "the voice engine runs without its walls (" + filesWhy + "; " + callsWhy + ")";
  } else if (!files) {
    notice = "the voice engine may read files outside its data (" + filesWhy + "); its other walls stand";
  } else {
    notice = "the voice engine's system calls are not filtered (" + callsWhy + "); its other walls stand";
  }
}

}  // namespace platform::sdl::voice
