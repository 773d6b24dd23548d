// Picture files (see pictures.h).
#include "toolkit/pictures.h"

#include <filesystem>
#include <fstream>

#include "toolkit/screen.h"

void LoadPicture(const std::string& fileName, std::span<std::uint8_t> buffer) {
  std::ifstream file(fileName, std::ios::binary);
  // A file that is there but cannot be opened is not a missing one.
  if (!file)
    Fatal(std::filesystem::exists(fileName) ? "Bad file mode" : "File not found", fileName);
  unsigned char header[7];
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) Fatal("Bad file mode", fileName);
  std::size_t length = header[5] | header[6] << 8;
  // The data must fit the buffer and be there in full, and the record inside
  // must not claim more than the data holds: a bad file stops the program
  // instead of overrunning the buffer or placing bytes that were never read.
  if (length > buffer.size() || length < 4) Fatal("Bad file mode", fileName);
  if (!file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(length)))
    Fatal("Bad file mode", fileName);
  int width = buffer[0] | buffer[1] << 8;
  int height = buffer[2] | buffer[3] << 8;
  if (static_cast<std::size_t>(ImageRecordSize(width, height)) > length)
    Fatal("Bad file mode", fileName);
}
