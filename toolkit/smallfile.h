// Reading a small text file that an adult wrote (a settings file) without
// ever waiting on it: only a regular file is read, and only its beginning.
#pragma once

#include <cstddef>
#include <string>

enum SmallFileResult {
  kSmallFileRead,        // text holds the whole file
  kSmallFileMissing,     // there is no such file
  kSmallFileUnreadable,  // it is there but cannot be opened or read; why says so
  kSmallFileNotRegular,  // a folder, a FIFO, a device: not read at all
  kSmallFileCut,         // longer than limit: text holds its first limit bytes
};

// Reads path into text, at most limit bytes. The file is opened without
// waiting (a FIFO with no writer, a device), and anything but a regular
// file is left unread, so that nothing here can hang.
SmallFileResult ReadSmallFile(const std::string& path, std::size_t limit, std::string& text, std::string& why);
