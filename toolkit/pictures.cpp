// Picture files (see pictures.h).
#include "toolkit/pictures.h"

#include <array>
#include <cstdio>

#include "toolkit/datafiles.h"
#include "toolkit/screen.h"

namespace {

// Which file each picture buffer was last loaded from, for the message of a
// picture too large for where it is placed. The state has ten buffers.
struct Loaded {
  const std::uint8_t* buffer = nullptr;
  std::string named;
};
std::array<Loaded, 16> loaded;

// The oldest entry gives way when all are taken.
std::size_t nextEntry = 0;

void NoteLoaded(const std::uint8_t* buffer, const std::string& named) {
  for (Loaded& entry : loaded)
    if (entry.buffer == buffer) {
      entry.named = named;
      return;
    }
  loaded[nextEntry] = {buffer, named};
  nextEntry = (nextEntry + 1) % loaded.size();
}

}  // namespace

std::string LoadedPictureName(const std::uint8_t* buffer) {
  for (const Loaded& entry : loaded)
    if (entry.buffer == buffer) return entry.named;
  return "";
}

void ForgetLoadedPicture(const std::uint8_t* buffer) {
  for (Loaded& entry : loaded)
    if (entry.buffer == buffer) entry = {};
}

void LoadPicture(const std::string& fileName, std::span<std::uint8_t> buffer) {
  std::string folder;
  const DataFile file = OpenDataFile(fileName, folder);
  // A bad file is named with the folder it came from.
  const std::string named = FoundFileText(fileName, folder);
  NoteLoaded(buffer.data(), named);
  unsigned char header[7];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) Fatal("Bad file mode", named);
  std::size_t length = header[5] | header[6] << 8;
  // The data must fit the buffer and be there in full, and the record inside
  // must not claim more than the data holds: a bad file stops the program
  // instead of overrunning the buffer or placing bytes that were never read.
  if (length > buffer.size() || length < 4) Fatal("Bad file mode", named);
  if (std::fread(buffer.data(), 1, length, file.get()) != length) Fatal("Bad file mode", named);
  int width = buffer[0] | buffer[1] << 8;
  int height = buffer[2] | buffer[3] << 8;
  if (static_cast<std::size_t>(ImageRecordSize(width, height)) > length)
    Fatal("Bad file mode", named);
}
