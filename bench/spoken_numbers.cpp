// How espeak-ng says the numbers 0-99 MOLO passes it (as digits) beside how
// it says ICU's spelled-out word for each, per language with a voice: the
// phonemes (espeak_TextToPhonemes) compared with stress, pauses and word
// breaks left out. Prints, per language, how many differ and the first few
// as DIGITS[phonemes|phonemes of the word]. A measurement, not a test.
//   spoken-numbers [CODE...]      (default: every language of the table)
#include <espeak-ng/speak_lib.h>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/language_table.h"
#include "tests/words/icu_words.h"

namespace {

std::string Phonemes(const std::string& text) {
  const void* at = text.c_str();
  std::string all;
  while (at != nullptr) {
    const char* part = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
    if (part != nullptr) all += part;
  }
  std::string kept;
  for (char c : all)
    if (std::string(" '\n,_|!").find(c) == std::string::npos) kept += c;
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> codes(argv + 1, argv + argc);
  if (codes.empty())
    for (int row = 0; row < kLanguageRowCount; ++row) codes.push_back(kLanguageRows[row].code);
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) < 0) {
    std::fprintf(stderr, "spoken-numbers: espeak-ng does not start\n");
    return 1;
  }
  for (const std::string& code : codes) {
    const LanguageRow* row = FindLanguageRow(code);
    if (row == nullptr || !*row->voice || espeak_SetVoiceByName(row->voice) != EE_OK) {
      std::printf("%-6s no voice\n", code.c_str());
      continue;
    }
    const std::string locale = IcuLocale(code);
    int differ = 0;
    std::string shown;
    for (int number = 0; number < 100; ++number) {
      const std::string digits = Phonemes(std::to_string(number)), word = Phonemes(IcuWord(locale, number));
      if (digits == word) continue;
      // Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict)
      // about a literal put in front of std::to_string's result.
      if (++differ <= 4) {
        shown += ' ';
        shown += std::to_string(number);
        shown += "[" + digits + "|" + word + "]";
      }
    }
    std::printf("%-6s %3d of 100 differ%s\n", code.c_str(), differ, shown.c_str());
  }
  return 0;
}
