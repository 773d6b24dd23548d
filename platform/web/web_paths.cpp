// Paths of files and folders in the browser (see platform.h): the page's
// files sit in emscripten's file system in memory, under "/", and are told
// apart with the C library's stat alone, which keeps the C++ library's file
// system out of the page.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"

namespace platform {

bool SomethingAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (IsAbsolutePath(name) || folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Made absolute, then each step taken in turn: "." and empty steps dropped,
// ".." taking the step before it away ("/.." is "/").
std::string AbsolutePath(const std::string& path) {
  std::string full = path;
  if (!IsAbsolutePath(full)) {
    const std::string current = CurrentFolder();
    if (current.empty()) return path;
    full = JoinPath(current, full);
  }
  std::vector<std::string> steps;
  for (const std::string& step : Split(full, '/')) {
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
  }
  std::string result;
  for (const std::string& step : steps) result += "/" + step;
  return result.empty() ? "/" : result;
}

}  // namespace platform
