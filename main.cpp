// MOLO's entry: read the command line, start up, run the menu until the
// child leaves, shut down.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/options.h"
#include "shell/shell.h"
#include "shell/state.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string problem;
  // A bad command line is told before any window opens.
  if (!ParseOptions(words, commandLine, problem) || !CheckOptions(commandLine, problem)) {
    std::fprintf(stderr, "molo: %s\n%s", problem.c_str(), UsageText().c_str());
    return 2;
  }
  if (commandLine.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  StartUp();
  RunMenuLoop();
  ShutDown();
  return 0;
}
