// The command line: what a run was asked for, read with getopt_long, and the
// usage text that --help prints.
#pragma once

#include <string>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/targets.h"
#include "toolkit/widgets.h"

struct Options {
  bool help = false;
  bool version = false;
  // How the picture opens: kScreenWindow (-w), kScreenFull (-f) or as usual.
  int screen = kScreenAsUsual;
  // --data DIR: looked in first for the help text and the pictures; empty when not given.
  std::string dataFolder;
  // --kiosk: the child cannot leave; Ctrl+Alt+Q does.
  bool kiosk = false;
  // --lang CODE, a language MOLO has (en, nl, de, fr, es); empty when not given.
  std::string language;
  // --no-voice turns it off.
  bool voice = true;
  // --scan (one switch) or --scan=step (two): kScanOff, kScanAuto, kScanStep.
  int scan = kScanOff;
  // --scan-time SECONDS: how long the scan stays on each target, 0.5 to 10.
  double scanTime = kScanTimeDefault;
  // --symbols: a tick or a cross with each answer signal.
  bool symbols = false;
  // --flash=full|border|off: kFlashFull, kFlashBorder or kFlashOff.
  int flash = kFlashFull;
  // --big-pointer: the pointer at twice its size.
  bool bigPointer = false;
};

// The values of the access settings as the command line and the page
// address write them; false, with one line in problem naming the accepted
// values, for one that is none of them.
bool ReadScanValue(const std::string& text, int& scan, std::string& problem);
bool ReadScanTime(const std::string& text, double& seconds, std::string& problem);
bool ReadFlashValue(const std::string& text, int& flash, std::string& problem);

// Reads the words after the program's name into options. False for a bad
// command line (an unknown option, a missing or unwanted value, a stray
// word, an unknown language), with one line in problem saying what was
// wrong. Touches nothing else: no output, no files.
bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& problem);

// The access settings the page address gives (?scan=1, ?scan=step,
// ?scan-time=3, ?symbols=1, ?flash=border, ?big-pointer=1) over options;
// a bad value is left out with one line in problems each.
void TakePageAddressSettings(Options& options, std::vector<std::string>& problems);

// What the words alone cannot tell: the --data folder must be a folder. It
// is then named in full (FolderInFull), as later messages name it. False
// with one line in problem when it is not.
bool CheckOptions(Options& options, std::string& problem);

// What --help prints, and what follows a bad command line's problem.
std::string UsageText();

// What --version prints.
std::string VersionText();
