// The settings for a run, in layers, a later one overriding an earlier one
// key by key: the defaults; the system's settings file (the school's, whose
// lock names keys nothing later may change); the user's; a preset
// (--preset); a file named with --config; the page address; the command
// line. Each key through its row of the settings table.
#pragma once

#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/settings.h"

// Where the settings files are: the system's (/etc/molo/molo.conf) and the
// user's ($XDG_CONFIG_HOME/molo/molo.conf, else ~/.config/molo/molo.conf),
// and the folder of the school's further files (/etc/molo/molo.conf.d),
// whose NAME.conf files are read in name order after the system's and count
// as its own; empty for none.
struct SettingsPlaces {
  std::string systemFile;
  std::string userFile;
  std::string dropInFolder;
};
// The places of this machine (the platform's).
SettingsPlaces UsualSettingsPlaces();

// One setting in effect: its value as written and where it came from
// ("default", "/etc/molo/molo.conf:4", "preset teens (...:3)", "--lang").
struct ChosenSetting {
  std::string key;
  std::string value;
  std::string origin;
  bool locked = false;
};

// A settings file looked for, and what became of it: "read", "not found",
// "cannot be read", "not a regular file"; for the drop-in folder, how many
// of its files there were.
struct FileLookedFor {
  std::string path;
  std::string found;
};

struct SettingsReport {
  // Every setting, in the table's order.
  std::vector<ChosenSetting> chosen;
  // One line per problem, "FILE:LINE: what", without the leading "molo: ".
  std::vector<std::string> problems;
  // Every settings file looked for, in the order read.
  std::vector<FileLookedFor> files;
};

// A file's problems past this many are summed up in one line: "and N more".
constexpr int kProblemsPerFileMax = 20;

// The settings for a run. False only for a bad command line (a preset that
// is not there), with one line in problem; a bad settings file, or a
// --config file that cannot be read, is never more than lines in the report.
bool ChooseSettings(const Options& options, const SettingsPlaces& places, Settings& chosen, SettingsReport& report,
                    std::string& problem);

// The settings of each child's animal (the profiles setting): the run's
// settings with the animal's preset in place of the --preset layer, each
// read as ChooseSettings reads them; what the screen and the files fix for
// the run (kiosk, screen, data) stays the run's. The problems of a preset
// that the run's own did not have join the report.
void ChooseProfileSettings(const Options& options, const SettingsPlaces& places, const Settings& chosen,
                           std::vector<Settings>& profiles, SettingsReport& report);

// Everything a run's settings need once its command line is read: the
// layers (ChooseSettings), the data folder checked (CheckOptions), each
// child's animal with its preset (ChooseProfileSettings). False, with one
// line in problem, for a bad command line; the problems of the files are in
// report.problems either way, to be told first.
bool ChooseRunSettings(const Options& options, const SettingsPlaces& places, Settings& chosen,
                       std::vector<Settings>& profiles, SettingsReport& report, std::string& problem);

// The lines --show-config prints: one per setting, then the files looked
// for and what became of each, as comments.
std::string ShowConfigText(const SettingsReport& report);

// Checks one settings file as the system's would be read: each problem as
// "FILE:LINE: what" in problems, and a file that other users could not
// read. False when there is any.
bool CheckSettingsFile(const std::string& path, std::vector<std::string>& problems);

// Where a preset is: presets/NAME.conf in the first of the data folders
// (given the data folder in effect and whether the school locks it) that
// has it; empty when none has.
std::string PresetPath(const std::string& name, const std::string& dataFolder, bool dataLocked = false);
