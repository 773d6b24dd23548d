// The command line: what a run was asked for, read with getopt_long over
// the options of the settings table, and the usage text that --help prints.
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"

// One setting as the command line gave it.
struct GivenSetting {
  std::string key;
  std::string value;
  // How it was given, for messages: "--lang", "-w", "--set".
  std::string how;
};

struct Options {
  bool help = false;
  bool version = false;
  // --show-config; --check-config FILE (empty when not given).
  bool showConfig = false;
  std::string checkConfig;
  // --config FILE and --preset NAME; empty when not given.
  std::string configFile;
  std::string preset;
  // The defaults with what the command line gives over them.
  Settings settings;
  // Each setting the command line gave, in the order given.
  std::vector<GivenSetting> given;
};

// Reads the words after the program's name into options. False for a bad
// command line (an unknown option, a missing or unwanted value, a stray
// word, a value its setting does not take), with one line in problem saying
// what was wrong. Touches nothing else: no output, no files.
bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& problem);

// What the words alone cannot tell: the data folder must be a folder. It is
// then named in full (platform::AbsolutePath), as later messages name it. False with
// one line in problem when it is not.
bool CheckOptions(Settings& settings, std::string& problem);

// What --help prints, and what follows a bad command line's problem.
std::string UsageText();

// What --version prints.
std::string VersionText();
