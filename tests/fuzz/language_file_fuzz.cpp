// Fuzzes a language's file as the browser fetches it: arbitrary bytes read
// as the file of language "xx" of build 0123456789abcdef. A file taken has
// every text in its place and, for a shaped language, every text drawn
// from its glyphs; none may be read or drawn outside what the file holds.
// The shaped section's check is set right first, so that the fuzzer reaches
// what lies behind it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "language/file.h"
#include "toolkit/shaped.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LanguageFile file;
  std::string why;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t line = bytes.find("\nshaped ");
  const std::size_t lineEnd = line == std::string::npos ? line : bytes.find('\n', line + 1);
  const std::size_t space = lineEnd == std::string::npos ? lineEnd : bytes.rfind(' ', lineEnd);
  if (space != std::string::npos && space > line && size >= lineEnd + 5)
    bytes.replace(space + 1, lineEnd - space - 1, ShapedSectionCheck(bytes.substr(lineEnd + 1, size - 4 - lineEnd - 1)));
  if (!ReadLanguageFile(bytes, "xx", "0123456789abcdef", file, why)) {
    if (why.empty() || !file.entries.empty() || file.shaped.textCount != 0) std::abort();
    return 0;
  }
  for (const CatalogueEntry& entry : file.entries)
    if (std::strlen(entry.context) + std::strlen(entry.english) + std::strlen(entry.text) > size) std::abort();
  if (file.shaped.textCount == 0) return 0;
  AddShapedCatalogue(file.shaped);
  SetShapedLanguage("xx");
  for (int t = 0; t < file.shaped.textCount; ++t) {
    const std::string text = file.shaped.texts[t].text;
    const int cells = TextCells(text);
    if (FindShapedText(text) != &file.shaped.texts[t] || cells != file.shaped.texts[t].cells) std::abort();
    ForEachInkPixel(text, [&](int x, int y) {
      if (x < 0 || x >= 8 * cells || y < 0 || y >= 16) std::abort();
    });
  }
  // The next input may replace the file: nothing points into it any more.
  AddShapedCatalogue({"xx", false, nullptr, 0, nullptr, nullptr, nullptr});
  SetShapedLanguage("");
  return 0;
}
