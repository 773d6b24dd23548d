// MOLO's entry: read the command line and the settings, start up, run the
// menu until the child leaves, shut down.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/menu_loop.h"
#include "platform/platform.h"
#include "settings/command_line.h"
#include "settings/layers.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "toolkit/printable.h"

namespace {

// A bad command line: what was wrong, in one line, and where to read more,
// before any window opens.
int TellBadCommandLine(const std::string& problem) {
  std::fprintf(stderr, "molo: %s\nTry 'molo --help' for more information.\n", problem.c_str());
  return 2;
}

// --help, --version, --show-config and --check-config: the text on standard
// output, which must really be written (a full disk, a closed pipe), or the
// run fails with one line and status 1; status when it was.
int Answer(const std::string& text, int status = 0) {
  errno = 0;
  bool written = std::fputs(text.c_str(), stdout) >= 0;
  written = std::fflush(stdout) == 0 && written && !std::ferror(stdout);
  if (written) return status;
  std::fprintf(stderr, "molo: cannot write to standard output: %s\n",
               errno != 0 ? std::strerror(errno) : "write error");
  return 1;
}

// --check-config FILE: each problem of the file on its line; 0 when clean.
int CheckConfig(const std::string& path) {
  std::vector<std::string> problems;
  if (CheckSettingsFile(path, problems)) return Answer(Printable(path) + ": no problems\n");
  std::string text;
  for (const std::string& line : problems) text += line + "\n";
  return Answer(text, 2);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string problem;
  if (!ParseOptions(words, commandLine, problem)) return TellBadCommandLine(problem);
  // --help and --version answer without looking at the --data folder.
  if (commandLine.help) return Answer(UsageText());
  if (commandLine.version) return Answer(VersionText());
  if (!commandLine.checkConfig.empty()) return CheckConfig(commandLine.checkConfig);
  // Each problem of the settings files on its own line; the game starts all the same.
  const bool good = ChooseRunSettings(commandLine, UsualSettingsPlaces(), settings, profileSettings, settingsReport, problem);
  for (const std::string& line : settingsReport.problems) std::fprintf(stderr, "molo: %s\n", line.c_str());
  if (!good) return TellBadCommandLine(problem);
  if (commandLine.showConfig) return Answer(ShowConfigText(settingsReport));
  // In the browser the page would stay dead after the end: the game starts
  // again from its start-up screen there.
  do {
    StartUp();
    RunMenuLoop();
    ShutDown();
  } while (platform::StartsAgainAfterEnd());
  return 0;
}
