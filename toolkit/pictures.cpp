// Picture files (see pictures.h).
#include "toolkit/pictures.h"

#include <fstream>

#include "toolkit/datafiles.h"
#include "toolkit/screen.h"

void LoadPicture(const std::string& fileName, std::span<std::uint8_t> buffer) {
  std::ifstream file;
  std::string folder;
  OpenDataFile(fileName, file, folder);
  // A bad file is named with the folder it came from.
  const std::string named = FoundFileText(fileName, folder);
  unsigned char header[7];
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) Fatal("Bad file mode", named);
  std::size_t length = header[5] | header[6] << 8;
  // The data must fit the buffer and be there in full, and the record inside
  // must not claim more than the data holds: a bad file stops the program
  // instead of overrunning the buffer or placing bytes that were never read.
  if (length > buffer.size() || length < 4) Fatal("Bad file mode", named);
  if (!file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(length)))
    Fatal("Bad file mode", named);
  int width = buffer[0] | buffer[1] << 8;
  int height = buffer[2] | buffer[3] << 8;
  if (static_cast<std::size_t>(ImageRecordSize(width, height)) > length)
    Fatal("Bad file mode", named);
}
