// Reading the build's font sources: 8x16 PSF console fonts (PSF1 or PSF2,
// gzipped or not, with their Unicode tables) and MOLO's own glyph file of
// "#"/"." rows, each into a map from code point to the glyph's 16 rows.
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "toolkit/utf8.h"

using PsfGlyph = std::array<unsigned char, 16>;
using PsfGlyphs = std::map<std::uint32_t, PsfGlyph>;

namespace psf_detail {

inline std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// The whole file, unpacked if gzipped (zlib reads plain files as they are).
inline bool ReadAll(const std::string& path, std::vector<unsigned char>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char chunk[65536];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(file);
  return got == 0;
}

// MOLO's glyph file: "U+XXXX what" lines, each followed by 16 rows of 8.
inline bool ReadGlyphFile(const std::string& path, PsfGlyphs& glyphs, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.rfind("U+", 0) != 0) continue;
    const std::uint32_t cp = static_cast<std::uint32_t>(std::stoul(line.substr(2), nullptr, 16));
    PsfGlyph glyph{};
    for (int row = 0; row < 16; ++row) {
      ++lineNumber;
      if (!std::getline(in, line) || line.size() != 8 || line.find_first_not_of("#.") != std::string::npos) {
        error = path + ":" + std::to_string(lineNumber) + ": a glyph row is 8 of '#' and '.'";
        return false;
      }
      for (int column = 0; column < 8; ++column)
        if (line[column] == '#') glyph[row] |= static_cast<unsigned char>(0x80 >> column);
    }
    glyphs.emplace(cp, glyph);
  }
  return true;
}

}  // namespace psf_detail

// The glyphs of a font file (.psf, .psf.gz or MOLO's .txt glyph file); the
// first glyph the Unicode table gives a code point keeps it. False, with
// why, for a file that is not an 8x16 font with a Unicode table.
inline bool ReadFontGlyphs(const std::string& path, PsfGlyphs& glyphs, std::string& error) {
  glyphs.clear();
  if (path.size() > 4 && path.substr(path.size() - 4) == ".txt") return psf_detail::ReadGlyphFile(path, glyphs, error);
  using psf_detail::Le32;
  std::vector<unsigned char> b;
  if (!psf_detail::ReadAll(path, b)) {
    error = "cannot read " + path;
    return false;
  }
  std::size_t count = 0, height = 0, start = 0;
  bool unicode = false, psf2 = false;
  if (b.size() > 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 1) ? 512 : 256;
    unicode = (b[2] & 2) != 0;
    height = b[3];
    start = 4;
  } else if (b.size() > 32 && Le32(b, 0) == 0x864ab572) {
    psf2 = true;
    start = Le32(b, 8);
    unicode = (Le32(b, 12) & 1) != 0;
    count = Le32(b, 16);
    height = Le32(b, 24);
    if (Le32(b, 20) != 16 || Le32(b, 28) != 8) {
      error = path + ": glyphs are not 8 pixels wide";
      return false;
    }
  } else {
    error = path + ": not a PSF font";
    return false;
  }
  if (height != 16 || !unicode) {
    error = path + ": not a font of 16-row glyphs with a Unicode table";
    return false;
  }
  const std::size_t table = start + count * 16;
  if (b.size() < table) {
    error = path + ": the font file is truncated";
    return false;
  }
  auto glyphAt = [&](std::size_t g) {
    PsfGlyph glyph;
    for (int row = 0; row < 16; ++row) glyph[row] = b[start + g * 16 + row];
    return glyph;
  };
  // PSF2 spells the table in UTF-8, read as the texts are; a sequence (after
  // 0xFE) draws several characters in one glyph and gives none of them.
  const std::string bytes(b.begin(), b.end());
  std::size_t at = table;
  for (std::size_t g = 0; g < count && at < b.size(); ++g) {
    bool inSequence = false;
    if (psf2) {
      while (at < b.size() && b[at] != 0xFF) {
        if (b[at] == 0xFE) {
          inSequence = true;
          ++at;
          continue;
        }
        char32_t cp = NextCharacter(bytes, at);
        if (!inSequence && cp != kNotACharacter) glyphs.emplace(cp, glyphAt(g));
      }
      ++at;
    } else {
      while (at + 1 < b.size()) {
        std::uint32_t u = b[at] | (b[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          inSequence = true;
          continue;
        }
        if (!inSequence) glyphs.emplace(u, glyphAt(g));
      }
    }
  }
  return true;
}
