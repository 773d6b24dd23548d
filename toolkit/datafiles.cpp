// Finding the program's files (see datafiles.h).
#include "toolkit/datafiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "toolkit/printable.h"
#include "toolkit/screen.h"

namespace {

// Adds folder in full unless it is empty or already listed (the desktop
// entry starts the game in the installed folder itself).
void AddFolder(const std::string& folder, std::vector<std::string>& folders) {
  if (folder.empty()) return;
  const std::string full = platform::AbsolutePath(folder);
  if (std::find(folders.begin(), folders.end(), full) == folders.end()) folders.push_back(full);
}

// Why a file could not be opened, in the words of the messages.
std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "permission denied";
    case ELOOP: return "too many symbolic links";
    case ENOENT: return "not found";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

}  // namespace

void ChooseDataFolders(const std::string& dataFolder, const std::string& startFolder,
                       const std::string& installedFolder, std::vector<std::string>& folders,
                       std::string& passedOver) {
  folders.clear();
  passedOver.clear();
  AddFolder(dataFolder, folders);
  // The start folder only counts as the game's own when it holds the help
  // text, so that a terminal's or a launcher's folder is passed over.
  if (!startFolder.empty() && platform::FileExists(platform::JoinPath(startFolder, "help.txt")))
    AddFolder(startFolder, folders);
  else if (!startFolder.empty())
    passedOver = platform::AbsolutePath(startFolder);
  AddFolder(installedFolder, folders);
  // Looked in anyway, as the --data or the installed folder: named once.
  if (std::find(folders.begin(), folders.end(), passedOver) != folders.end()) passedOver.clear();
}

bool FindDataFile(const std::string& name, const std::vector<std::string>& folders, std::string& path,
                  std::string& folder) {
  if (platform::IsAbsolutePath(name)) {
    path = name;
    folder = "";
    return platform::SomethingAt(path);
  }
  for (const std::string& candidate : folders) {
    std::string there = platform::JoinPath(candidate, name);
    if (platform::SomethingAt(there)) {
      path = there;
      folder = candidate;
      return true;
    }
  }
  return false;
}

// Where the installed game keeps its files, from the folder of its program:
// the build names the one from the other (/usr/games and /usr/share/games/molo).
#ifndef MOLO_DATA_FROM_PROGRAM
#define MOLO_DATA_FROM_PROGRAM ""
#endif

void ChooseFolders(const std::string& dataFolder, bool dataLocked, std::vector<std::string>& folders,
                   std::string& passedOver) {
  std::string start = platform::CurrentFolder();
  std::string program = platform::ProgramFolder();
  std::string installed;
  if (!program.empty() && *MOLO_DATA_FROM_PROGRAM != '\0')
    installed = platform::JoinPath(program, MOLO_DATA_FROM_PROGRAM);
  if (dataLocked && !(dataFolder.empty() && installed.empty())) start.clear();
  ChooseDataFolders(dataFolder, start, installed, folders, passedOver);
}

std::string MissingFileText(const std::string& name, const std::vector<std::string>& folders,
                            const std::string& passedOver) {
  const std::string file = Printable(name);
  if (platform::IsAbsolutePath(name)) return file;
  std::string list;
  for (const std::string& folder : folders) list += (list.empty() ? "" : ", ") + Printable(folder);
  std::string where = list.empty() ? "" : "looked in " + list;
  if (!passedOver.empty())
    where += (where.empty() ? "" : "; ") + Printable(passedOver) + " holds no help.txt";
  return where.empty() ? file : file + " (" + where + ")";
}

std::string FoundFileText(const std::string& name, const std::string& folder) {
  const std::string file = Printable(name);
  return folder.empty() ? file : file + " (in " + Printable(folder) + ")";
}

namespace {

// The folders the help text and the pictures are looked for in, in order
// (the current folder until the start-up chooses), and the start folder
// when it was left out for holding no help.txt.
std::vector<std::string> dataFolders = {"."};
std::string startFolderPassedOver;

}  // namespace

void SetDataFolders(const std::vector<std::string>& folders, const std::string& passedOver) {
  dataFolders = folders;
  startFolderPassedOver = passedOver;
}

const std::vector<std::string>& DataFolders() { return dataFolders; }
const std::string& StartFolderPassedOver() { return startFolderPassedOver; }

DataFile OpenDataFile(const std::string& name, std::string& folder) {
  std::string path;
  // The browser's page brings some of the files a little later.
  if (!FindDataFile(name, dataFolders, path, folder) &&
      !(platform::WaitForLaterFiles() && FindDataFile(name, dataFolders, path, folder)))
    Fatal("File not found", MissingFileText(name, dataFolders, startFolderPassedOver));
  // Opened without waiting, so that a FIFO or a device cannot hold up the
  // start-up, and taken only when it is a plain file: a folder, a FIFO or
  // a device (/dev/zero, which never ends) is no help text and no picture.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fatal("Bad file mode", FoundFileText(name, folder) + ": " + Reason(errno));
  struct stat status {};
  bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  close(fd);
  if (!regular) Fatal("Bad file mode", FoundFileText(name, folder) + ": not a regular file");
  DataFile file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) Fatal("Bad file mode", FoundFileText(name, folder) + ": " + Reason(errno));
  return file;
}
