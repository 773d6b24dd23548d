// Picture files: a 7-byte header (kind, source segment, source offset,
// length) and one image record, loaded into a fixed image buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Reads the named picture file from the current directory into the buffer.
// A missing file stops the program with "File not found"; a file that does
// not fit the buffer or is shorter than it says stops it with "Bad file mode".
void LoadPicture(const std::string& fileName, std::span<std::uint8_t> buffer);
