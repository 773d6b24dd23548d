// Paths of files and folders on the desktop and in the tests (see
// platform.h), by the C++ library's file system.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

namespace platform {

bool SomethingAt(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (!error) return std::filesystem::exists(status);
  return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) return path;
  full = full.lexically_normal();
  // "data/" and "data" are the same folder, and are named the same way.
  if (full.has_parent_path() && full.filename().empty()) full = full.parent_path();
  return full.string();
}

std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? "" : folder;
}

bool IsAbsolutePath(const std::string& path) { return std::filesystem::path(path).is_absolute(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace platform
