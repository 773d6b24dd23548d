// Picture files: a 7-byte header (kind, source segment, source offset,
// length) and one image record, loaded into a fixed image buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Reads the named picture file from the current directory into the buffer.
// The kind byte and the source segment and offset are not looked at. A
// missing file stops the program with "File not found"; a file whose data do
// not fit the buffer, that is shorter than its header says, or whose image
// needs more bytes than it holds stops it with "Bad file mode".
void LoadPicture(const std::string& fileName, std::span<std::uint8_t> buffer);

// The picture file last loaded into the buffer whose data start at buffer, as
// messages name it (with its folder); empty when none was.
std::string LoadedPictureName(const std::uint8_t* buffer);
// The buffer holds something else now (a saved rectangle of the screen).
void ForgetLoadedPicture(const std::uint8_t* buffer);
