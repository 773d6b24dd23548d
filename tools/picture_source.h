// Picture sources: text pixel maps, one character per colour, one line per
// pixel row, turned into image records and picture files. Used by the
// picture tool and by the test that checks the shipped files against them.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/screen.h"

// The character of each colour in a pixel map. Dark colours are lower case,
// their light partners upper case; '.' lets the screen show through and '#'
// is the black of outlines.
struct PixelKey {
  char key;
  int colour;
};
inline constexpr PixelKey kPixelKeys[] = {
    // Key  Colour
    {'.', 0},   // background: the grey screen shows through
    {'b', 1},   // blue
    {'g', 2},   // green
    {'c', 3},   // cyan
    {'r', 4},   // red
    {'m', 5},   // magenta
    {'n', 6},   // brown
    {'s', 7},   // light grey (the same grey as the background)
    {'d', 8},   // dark grey
    {'B', 9},   // light blue
    {'G', 10},  // light green
    {'C', 11},  // light cyan
    {'R', 12},  // light red
    {'#', 13},  // black, for outlines
    {'Y', 14},  // yellow
    {'W', 15},  // white
};

// The colour of a map character, or -1.
inline int PixelKeyColour(char key) {
  for (const PixelKey& k : kPixelKeys)
    if (k.key == key) return k.colour;
  return -1;
}

// Reads a pixel map: lines starting with ';' are comments, blank lines are
// skipped, every other line is one row and all rows are equally long.
// Fills record with the image record; false with a message in error.
inline bool ReadPictureSource(const std::string& path, std::vector<std::uint8_t>& record,
                              std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::vector<std::string> rows;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (!rows.empty() && line.size() != rows[0].size()) {
      error = path + ":" + std::to_string(number) + ": row is " + std::to_string(line.size()) +
              " wide, the first row " + std::to_string(rows[0].size());
      return false;
    }
    for (std::size_t i = 0; i < line.size(); ++i)
      if (PixelKeyColour(line[i]) < 0) {
        error = path + ":" + std::to_string(number) + ": '" + line[i] + "' in column " +
                std::to_string(i + 1) + " is no colour";
        return false;
      }
    rows.push_back(line);
  }
  if (rows.empty()) {
    error = path + ": no rows";
    return false;
  }
  int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  // The length field of a picture file has 16 bits.
  if (width > 640 || height > 480 || ImageRecordSize(width, height) > 0xFFFF) {
    error = path + ": too large for a picture file";
    return false;
  }
  int slice = (width + 7) / 8;
  record.assign(ImageRecordSize(width, height), 0);
  record[0] = width & 0xFF;
  record[1] = width >> 8;
  record[2] = height & 0xFF;
  record[3] = height >> 8;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int colour = PixelKeyColour(rows[y][x]);
      for (int plane = 0; plane < 4; ++plane)
        if (colour >> plane & 1) record[4 + (y * 4 + plane) * slice + x / 8] |= 0x80 >> (x % 8);
    }
  return true;
}

// A picture file holding the record: kind 0xFD, source segment and offset 0,
// the length, then the record.
inline std::vector<std::uint8_t> PictureFileBytes(const std::vector<std::uint8_t>& record) {
  auto low = static_cast<std::uint8_t>(record.size() & 0xFF);
  auto high = static_cast<std::uint8_t>(record.size() >> 8);
  std::vector<std::uint8_t> bytes = {0xFD, 0, 0, 0, 0, low, high};
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}
