// Finding the program's files (see datafiles.h).
#include "toolkit/datafiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "shell/state.h"
#include "toolkit/screen.h"

namespace {

// Adds folder in full unless it is empty or already listed (the desktop
// entry starts the game in the installed folder itself).
void AddFolder(const std::string& folder, std::vector<std::string>& folders) {
  if (folder.empty()) return;
  const std::string full = FolderInFull(folder);
  if (std::find(folders.begin(), folders.end(), full) == folders.end()) folders.push_back(full);
}

}  // namespace

std::string FolderInFull(const std::string& folder) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(folder, error);
  if (error) return folder;
  full = full.lexically_normal();
  // "data/" and "data" are the same folder, and are named the same way.
  if (full.has_parent_path() && full.filename().empty()) full = full.parent_path();
  return full.string();
}

void ChooseDataFolders(const std::string& dataFolder, const std::string& startFolder,
                       const std::string& installedFolder, std::vector<std::string>& folders,
                       std::string& passedOver) {
  folders.clear();
  passedOver.clear();
  AddFolder(dataFolder, folders);
  // The start folder only counts as the game's own when it holds the help
  // text, so that a terminal's or a launcher's folder is passed over.
  std::error_code error;
  if (!startFolder.empty() && std::filesystem::exists(std::filesystem::path(startFolder) / "help.txt", error))
    AddFolder(startFolder, folders);
  else if (!startFolder.empty())
    passedOver = FolderInFull(startFolder);
  AddFolder(installedFolder, folders);
  // Looked in anyway, as the --data or the installed folder: named once.
  if (std::find(folders.begin(), folders.end(), passedOver) != folders.end()) passedOver.clear();
}

bool FindDataFile(const std::string& name, const std::vector<std::string>& folders, std::string& path,
                  std::string& folder) {
  std::error_code error;
  if (std::filesystem::path(name).is_absolute()) {
    path = name;
    folder = "";
    return std::filesystem::exists(path, error);
  }
  for (const std::string& candidate : folders) {
    std::string there = (std::filesystem::path(candidate) / name).string();
    if (std::filesystem::exists(there, error)) {
      path = there;
      folder = candidate;
      return true;
    }
  }
  return false;
}

std::string ProgramFolder() { return platform::ProgramFolder(); }

std::string MissingFileText(const std::string& name, const std::vector<std::string>& folders,
                            const std::string& passedOver) {
  if (std::filesystem::path(name).is_absolute()) return name;
  std::string list;
  for (const std::string& folder : folders) list += (list.empty() ? "" : ", ") + folder;
  std::string where = list.empty() ? "" : "looked in " + list;
  if (!passedOver.empty()) where += (where.empty() ? "" : "; ") + passedOver + " holds no help.txt";
  return where.empty() ? name : name + " (" + where + ")";
}

std::string FoundFileText(const std::string& name, const std::string& folder) {
  return folder.empty() ? name : name + " (in " + folder + ")";
}

void OpenDataFile(const std::string& name, std::ifstream& file, std::string& folder) {
  std::string path;
  if (!FindDataFile(name, state.dataFolders, path, folder))
    Fatal("File not found", MissingFileText(name, state.dataFolders, state.startFolderPassedOver));
  file.open(path, std::ios::binary);
  if (!file) Fatal("Bad file mode", FoundFileText(name, folder));
}
