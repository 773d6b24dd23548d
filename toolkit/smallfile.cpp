// Reading small text files without waiting (see smallfile.h).
#include "toolkit/smallfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Opens path, checks the opened descriptor, then appends block after block to text until the file
// ends, a read fails or the total passes limit; why is filled only for kSmallFileUnreadable.
SmallFileResult ReadSmallFile(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
  text.clear();
  why.clear();
  // O_NONBLOCK: opening a FIFO that nobody writes to returns at once.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kSmallFileMissing;
    why = std::strerror(errno);
    return kSmallFileUnreadable;
  }
  struct stat status;
  // Asking the descriptor rather than the path keeps the file checked and the file read the same,
  // even if path is replaced meanwhile.
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return kSmallFileNotRegular;
  }
  SmallFileResult result = kSmallFileRead;
  char block[4096];
  for (;;) {
    const ssize_t got = read(file, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      result = kSmallFileUnreadable;
      // Blocks read before the error go too, so a failure leaves no partial text.
      text.clear();
      break;
    }
    if (got == 0) break;
    text.append(block, static_cast<std::size_t>(got));
    // Exactly limit bytes still count as whole. With limit 5000 and a 6000-byte file read in full
    // blocks, 4096 passes, then 6000 is cut to 5000.
    if (text.size() > limit) {
      text.resize(limit);
      result = kSmallFileCut;
      break;
    }
  }
  close(file);
  return result;
}
