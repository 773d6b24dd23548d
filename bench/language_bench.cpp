// What the languages cost at run time, for the README: looking texts up in a
// catalogue (a status-bar text, a number word, a whole help page) and
// printing a help line in each language, glyphs found by Unicode.
//   language-bench [ROUNDS]      (SDL_VIDEODRIVER=dummy runs it without a display)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "language/languages.h"
#include "language/texts.h"
#include "shell/state.h"
#include "toolkit/screen.h"

namespace {

// Microseconds per call of work, over rounds calls.
template <typename Work>
double MicrosecondsPerCall(int rounds, Work work) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) work(i);
  std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20000;
  ResetProgramState();
  OpenScreen();
  const std::string englishPage =
      "What goes together? Click a row of dots, then its\n"
      "number on the left and its word on the right.\n"
      "All rows linked? Then click the green arrow.\n"
      "To stop: the red exit button or the right mouse\n"
      "button. Stars in the menu: easy to hard.";
  std::printf("%-44s %10s\n", "per call", "us");
  for (int language = 0; language < LanguageCount(); ++language) {
    SetLanguage(language);
    const std::string code = LanguageCode(language);
    volatile const char* sink = nullptr;
    double hint = MicrosecondsPerCall(rounds, [&](int) { sink = Tr("F1=Help"); });
    double word = MicrosecondsPerCall(rounds, [&](int) { sink = TrIn("number word", "nineteen"); });
    std::string text;
    double page = MicrosecondsPerCall(rounds, [&](int) { Translate("help page", englishPage, text); });
    (void)sink;
    std::string line = text.substr(0, text.find('\n'));
    double print = MicrosecondsPerCall(rounds, [&](int i) { PrintAt(13 + i % 5, 16, line); });
    std::printf("%-44s %10.3f\n", (code + ": look up the help hint").c_str(), hint);
    std::printf("%-44s %10.3f\n", (code + ": look up a number word").c_str(), word);
    std::printf("%-44s %10.3f\n", (code + ": look up a help page").c_str(), page);
    std::printf("%-44s %10.3f\n", (code + ": print a help line (" + std::to_string(line.size()) + " bytes)").c_str(),
                print);
  }
  CloseScreen();
  return 0;
}
