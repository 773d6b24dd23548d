// Reading a language's file (see file.h).
#include "language/file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace {

// The next line of text from at, without its line feed; false when there is
// no line feed.
bool NextLine(const std::string& text, std::size_t& at, std::string& line) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string::npos) return false;
  line = text.substr(at, end - at);
  at = end + 1;
  return true;
}

// A count written in decimal digits only, at most 9 of them.
bool Count(const std::string& word, std::size_t& count) {
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::strtoul(word.c_str(), nullptr, 10);
  return true;
}

// Reads little-endian numbers from a section's bytes, never past its end.
struct Reader {
  const std::string& bytes;
  std::size_t at = 0;

  bool Has(std::size_t count) const { return bytes.size() - at >= count; }
  std::uint32_t Number(int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += size;
    return value;
  }
};

// The glyphs of a shaped language: the section's line (its words) and its
// bytes, which file.shapedBytes then holds. False on anything that does not
// add up: a place of a glyph that is not there, rows outside the bits, texts
// out of order, bytes left over.
bool ReadShaped(const std::vector<std::string>& line, const std::string& bytes, LanguageFile& file) {
  std::size_t textCount, placeCount, glyphCount, bitCount;
  if (line.size() != 7 || line[0] != "shaped" || !Count(line[1], textCount) || !Count(line[2], placeCount) ||
      !Count(line[3], glyphCount) || !Count(line[4], bitCount) || (line[5] != "rtl" && line[5] != "ltr") ||
      line[6] != ShapedSectionCheck(bytes) || textCount == 0 || textCount > 0xFFFF || glyphCount > 0xFFFF)
    return false;
  file.shapedBytes = bytes;
  Reader in{file.shapedBytes};
  std::uint32_t firstPlace = 0;
  for (std::size_t i = 0; i < textCount; ++i) {
    if (!in.Has(4)) return false;
    ShapedText text{};
    text.cells = static_cast<std::uint16_t>(in.Number(2));
    text.placeCount = static_cast<std::uint16_t>(in.Number(2));
    text.firstPlace = firstPlace;
    firstPlace += text.placeCount;
    const std::size_t end = file.shapedBytes.find('\0', in.at);
    if (end == std::string::npos || end == in.at) return false;
    text.text = file.shapedBytes.data() + in.at;
    in.at = end + 1;
    // Sorted, each once: the printer looks them up by halving.
    if (!file.shapedTexts.empty() && std::strcmp(file.shapedTexts.back().text, text.text) >= 0) return false;
    file.shapedTexts.push_back(text);
  }
  if (firstPlace != placeCount || !in.Has(5 * placeCount)) return false;
  for (std::size_t i = 0; i < placeCount; ++i) {
    ShapedPlace place{};
    place.glyph = static_cast<std::uint16_t>(in.Number(2));
    place.x = static_cast<std::int16_t>(in.Number(2));
    place.y = static_cast<std::int8_t>(in.Number(1));
    if (place.glyph >= glyphCount) return false;
    file.places.push_back(place);
  }
  if (!in.Has(6 * glyphCount)) return false;
  for (std::size_t i = 0; i < glyphCount; ++i) {
    ShapedGlyph glyph{};
    glyph.bits = in.Number(4);
    glyph.width = static_cast<std::uint8_t>(in.Number(1));
    glyph.height = static_cast<std::uint8_t>(in.Number(1));
    const std::size_t rows = static_cast<std::size_t>((glyph.width + 7) / 8) * glyph.height;
    if (glyph.bits > bitCount || rows > bitCount - glyph.bits) return false;
    file.glyphs.push_back(glyph);
  }
  if (file.shapedBytes.size() - in.at != bitCount) return false;
  file.shaped = {file.code.c_str(),
                 line[5] == "rtl",
                 file.shapedTexts.data(),
                 static_cast<int>(file.shapedTexts.size()),
                 file.places.data(),
                 file.glyphs.data(),
                 reinterpret_cast<const unsigned char*>(file.shapedBytes.data() + in.at)};
  return true;
}

}  // namespace

bool ReadLanguageFile(const std::string& bytes, const std::string& code, const std::string& build,
                      LanguageFile& file, std::string& why) {
  file = LanguageFile{};
  std::size_t at = 0;
  std::string line;
  if (!NextLine(bytes, at, line) || Split(line, ' ').size() != 4 || Split(line, ' ')[0] != "molo-language")
    return why = "not a language file of MOLO", false;
  const std::vector<std::string> head = Split(line, ' ');
  if (head[1] != "1") return why = "of another format (" + head[1].substr(0, 8) + ")", false;
  if (head[2] != build) return why = "of another build", false;
  if (head[3] != code) return why = "of another language", false;
  std::size_t count = 0, length = 0;
  if (!NextLine(bytes, at, line) || Split(line, ' ').size() != 3 || Split(line, ' ')[0] != "texts" ||
      !Count(Split(line, ' ')[1], count) || !Count(Split(line, ' ')[2], length) || bytes.size() - at < length)
    return why = "cut short or damaged", false;
  const std::string texts = bytes.substr(at, length);
  at += length;
  // A shaped language's glyphs follow its texts.
  std::string shapedLine;
  std::size_t shapedAt = at;
  const bool shaped = bytes.compare(at, 7, "shaped ") == 0;
  if (shaped && !NextLine(bytes, shapedAt, shapedLine)) return why = "cut short or damaged", false;
  const std::size_t end = bytes.size() >= 4 ? bytes.size() - 4 : 0;
  if (bytes.size() < shapedAt + 4 || bytes.compare(end, std::string::npos, "end\n") != 0 || (!shaped && end != at))
    return why = "cut short or damaged", false;
  file.code = code;
  if (shaped && !ReadShaped(Split(shapedLine, ' '), bytes.substr(shapedAt, end - shapedAt), file)) {
    file = LanguageFile{};
    return why = "cut short or damaged", false;
  }
  file.bytes = texts;
  // Each text is three strings, each ending with a NUL.
  std::vector<const char*> parts;
  for (std::size_t start = 0; start < file.bytes.size();) {
    const std::size_t stop = file.bytes.find('\0', start);
    if (stop == std::string::npos) break;
    parts.push_back(file.bytes.data() + start);
    start = stop + 1;
  }
  const std::size_t used = parts.empty() ? 0 : file.bytes.rfind('\0') + 1;
  if (parts.size() != 3 * count || used != file.bytes.size()) {
    file = LanguageFile{};
    return why = "cut short or damaged", false;
  }
  for (std::size_t i = 0; i < count; ++i) file.entries.push_back({parts[3 * i], parts[3 * i + 1], parts[3 * i + 2]});
  return true;
}
