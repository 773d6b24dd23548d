// The settings for a run (see configure.h): each layer read, checked key by
// key against the settings table, and the lock of the system's file kept.
#include "shell/configure.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/platform.h"
#include "shell/settings_files.h"
#include "shell/shell.h"
#include "toolkit/datafiles.h"
#include "toolkit/printable.h"
#include "toolkit/smallfile.h"

namespace {

// The settings as the layers build them up.
struct Layers {
  Settings* settings;
  // Each key's value and origin, in the table's order.
  std::vector<ChosenSetting> chosen;
  // The locked keys, each with where its lock was written.
  std::vector<std::pair<std::string, std::string>> locks;
  std::vector<std::string>* problems;
};

// What the layers hold for key so far.
ChosenSetting& ChosenOf(Layers& layers, const std::string& key) {
  for (ChosenSetting& chosen : layers.chosen)
    if (chosen.key == key) return chosen;
  layers.chosen.push_back({key, "", ""});
  return layers.chosen.back();
}

// Where the lock of key was written; null when it is not locked.
const std::string* LockOf(const Layers& layers, const std::string& key) {
  for (const auto& [locked, origin] : layers.locks)
    if (locked == key) return &origin;
  return nullptr;
}

// One key and value from a layer: checked and taken, or a problem line.
void Take(Layers& layers, const std::string& key, const std::string& value, const std::string& origin) {
  const SettingRow* row = FindSetting(key);
  if (row == nullptr) {
    layers.problems->push_back(origin + ": unknown key " + Quoted(key));
    return;
  }
  if (const std::string* lock = LockOf(layers, key)) {
    layers.problems->push_back(origin + ": " + Printable(key) + " is locked (" + *lock + "); not changed");
    return;
  }
  std::string problem;
  if (!row->read(value, *layers.settings, problem)) {
    layers.problems->push_back(origin + ": " + Printable(key) + ": " + problem + "; not changed");
    return;
  }
  ChosenSetting& chosen = ChosenOf(layers, key);
  chosen.value = value;
  chosen.origin = origin;
}

// The lock line of the system's file: the keys nothing later may change.
void TakeLock(Layers& layers, const std::string& value, const std::string& origin) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    std::string key = value.substr(start, comma - start);
    key.erase(0, key.find_first_not_of(" \t"));
    key.erase(key.find_last_not_of(" \t") + 1);
    if (FindSetting(key) != nullptr)
      layers.locks.emplace_back(key, origin);
    else if (!key.empty())
      layers.problems->push_back(origin + ": lock: unknown key " + Quoted(key));
    if (comma == std::string::npos) return;
    start = comma + 1;
  }
}

// Whether a file is the system's, whose lock counts.
enum FileRole { kSystemFile, kOtherFile };

// Puts problem among problems in the order of their lines, after those of
// its own line.
void InsertByLine(std::vector<FileProblem>& problems, FileProblem problem) {
  std::size_t at = problems.size();
  while (at > 0 && problems[at - 1].line > problem.line) --at;
  problems.insert(problems.begin() + static_cast<std::ptrdiff_t>(at), std::move(problem));
}

// How much a file that cannot be read matters.
enum Absence {
  kAbsenceTold,         // a missing or unreadable file is a problem (a preset, --config)
  kUnreadableTold,      // only an unreadable one is (the system's)
  kAbsenceNoMatter,     // neither is (the user's)
};

// Reads one settings file into the layers. A file that is there but no
// regular file, or too long, is always named.
void TakeFile(Layers& layers, const std::string& path, const std::string& label, FileRole role, Absence absence) {
  std::string text, why;
  const SmallFileResult result = ReadSmallFile(path, kSettingsFileLimit, text, why);
  if (result == kSmallFileMissing) {
    if (absence == kAbsenceTold) layers.problems->push_back(label + ": no such file");
    return;
  }
  if (result == kSmallFileUnreadable) {
    if (absence != kAbsenceNoMatter)
      layers.problems->push_back(label + ": cannot be read (" + why + "); its settings are not used");
    return;
  }
  if (result == kSmallFileNotRegular) {
    layers.problems->push_back(label + ": not a regular file; not read");
    return;
  }
  if (result == kSmallFileCut) {
    layers.problems->push_back(label + ": longer than 64 KB; only its first 64 KB are read");
    // The last line may be cut short: it goes too.
    text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
  }
  std::vector<FileSetting> settings;
  std::vector<FileProblem> problems;
  ReadSettingsText(text, settings, problems);
  // The file's problems go out in the order of their lines, those of its
  // text and those of its keys and values alike.
  std::vector<FileProblem> ordered;
  for (const FileProblem& problem : problems)
    ordered.push_back({problem.line, label + ":" + std::to_string(problem.line) + ": " + problem.text});
  std::vector<std::string>* problemsBefore = layers.problems;
  std::vector<std::string> lineProblems;
  layers.problems = &lineProblems;
  // Takes one line's key through take, its problems in their place.
  auto onLine = [&](int line, auto take) {
    lineProblems.clear();
    take();
    for (std::string& problem : lineProblems) InsertByLine(ordered, {line, std::move(problem)});
  };
  // The lock holds from the end of the system's file on, wherever its line is.
  std::vector<const FileSetting*> locks;
  for (const FileSetting& setting : settings) {
    const std::string origin = label + ":" + std::to_string(setting.line);
    if (setting.key == "lock" && role == kSystemFile) {
      locks.push_back(&setting);
    } else if (setting.key == "lock") {
      onLine(setting.line, [&] { lineProblems.push_back(origin + ": lock is only taken in the system's file; not used"); });
    } else {
      onLine(setting.line, [&] { Take(layers, setting.key, setting.value, origin); });
    }
  }
  for (const FileSetting* lock : locks)
    onLine(lock->line, [&] { TakeLock(layers, lock->value, label + ":" + std::to_string(lock->line)); });
  layers.problems = problemsBefore;
  for (FileProblem& problem : ordered) problemsBefore->push_back(std::move(problem.text));
}

// The page address's parameters that name a setting, each through its row;
// a parameter that names none belongs to someone else and is passed over.
void TakePageParameters(Layers& layers) {
  std::vector<std::pair<std::string, std::string>> parameters;
  platform::PageParameters(parameters);
  for (const auto& [name, value] : parameters) {
    const SettingRow* row = FindPageParameter(name);
    if (row != nullptr) Take(layers, row->key, value, "page address (" + Printable(name) + ")");
  }
}

// What the layers cannot tell one by one.
void CheckTogether(Layers& layers) {
  Settings& settings = *layers.settings;
  if (!settings.levelOffered[settings.startLevel]) {
    int lowest = 1;
    while (!settings.levelOffered[lowest]) ++lowest;
    layers.problems->push_back("start-level " + std::to_string(settings.startLevel) +
                               " is not one of the stars offered; the menu starts at level " + std::to_string(lowest));
    settings.startLevel = lowest;
  }
  // A data folder from a file that is no folder is left out; the command
  // line's own is checked as the command line.
  ChosenSetting& data = ChosenOf(layers, "data");
  struct stat status;
  if (!settings.dataFolder.empty() && data.origin.rfind("command line", 0) != 0 &&
      !(stat(settings.dataFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))) {
    layers.problems->push_back(data.origin + ": data: not a folder: " + Quoted(settings.dataFolder) + "; not used");
    settings.dataFolder.clear();
    data = {"data", "", "default"};
  }
}

// A preset's name is a word of small letters, digits and dashes.
bool IsPresetName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// The shipped presets' names, for a message: "calm, first-numbers, ...".
std::string PresetNames(const std::string& dataFolder) {
  std::vector<std::string> folders;
  std::string passedOver;
  ChooseFolders(dataFolder, folders, passedOver);
  std::vector<std::string> names;
  for (const std::string& folder : folders) {
    DIR* presets = opendir((folder + "/presets").c_str());
    if (presets == nullptr) continue;
    while (const dirent* entry = readdir(presets)) {
      const std::string name = entry->d_name;
      const std::size_t dot = name.size() > 5 ? name.size() - 5 : 0;
      if (dot > 0 && name.compare(dot, 5, ".conf") == 0 && IsPresetName(name.substr(0, dot)))
        names.push_back(name.substr(0, dot));
    }
    closedir(presets);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none found" : list;
}

}  // namespace

SettingsPlaces UsualSettingsPlaces() {
  SettingsPlaces places;
  platform::SettingsFilePlaces(places.systemFile, places.userFile);
  return places;
}

std::string PresetPath(const std::string& name, const std::string& dataFolder) {
  std::vector<std::string> folders;
  std::string passedOver, path, folder;
  ChooseFolders(dataFolder, folders, passedOver);
  if (!IsPresetName(name) || !FindDataFile("presets/" + name + ".conf", folders, path, folder)) return "";
  return path;
}

bool ChooseSettings(const Options& options, const SettingsPlaces& places, Settings& chosen, SettingsReport& report,
                    std::string& problem) {
  chosen = DefaultSettings();
  report = SettingsReport{};
  problem.clear();
  Layers layers{&chosen, {}, {}, &report.problems};
  for (const SettingRow& row : SettingRows())
    if (row.key != nullptr && FindSetting(row.key) == &row) layers.chosen.push_back({row.key, row.defaultValue, "default"});

  if (!places.systemFile.empty()) TakeFile(layers, places.systemFile, Printable(places.systemFile), kSystemFile, kUnreadableTold);
  // The user's file may well not be there, or be unreadable: no matter.
  if (!places.userFile.empty()) TakeFile(layers, places.userFile, Printable(places.userFile), kOtherFile, kAbsenceNoMatter);
  if (!options.preset.empty()) {
    const std::string dataFolder = !options.settings.dataFolder.empty() ? options.settings.dataFolder : chosen.dataFolder;
    const std::string path = PresetPath(options.preset, dataFolder);
    if (path.empty()) {
      problem = "unknown preset " + Quoted(options.preset) + " (known: " + PresetNames(dataFolder) + ")";
      return false;
    }
    TakeFile(layers, path, Printable(path), kOtherFile, kAbsenceTold);
  }
  if (!options.configFile.empty()) {
    std::string text, why;
    const SmallFileResult result = ReadSmallFile(options.configFile, 0, text, why);
    if (result == kSmallFileMissing || result == kSmallFileUnreadable) {
      problem = "cannot read " + Quoted(options.configFile) + " (given with --config): " +
                (why.empty() ? std::string("no such file") : why);
      return false;
    }
    TakeFile(layers, options.configFile, Printable(options.configFile), kOtherFile, kAbsenceTold);
  }
  TakePageParameters(layers);
  for (const GivenSetting& given : options.given) Take(layers, given.key, given.value, "command line (" + given.how + ")");
  CheckTogether(layers);

  for (ChosenSetting& setting : layers.chosen) setting.locked = LockOf(layers, setting.key) != nullptr;
  report.chosen = layers.chosen;
  return true;
}

std::string ShowConfigText(const SettingsReport& report) {
  // The values as a terminal may show them: a folder's name can hold anything.
  std::vector<std::string> values;
  std::size_t keyWidth = 0, valueWidth = 0;
  for (const ChosenSetting& setting : report.chosen) {
    values.push_back(Printable(setting.value));
    keyWidth = std::max(keyWidth, setting.key.size());
    valueWidth = std::max(valueWidth, values.back().size());
  }
  std::string text;
  for (std::size_t i = 0; i < report.chosen.size(); ++i) {
    const ChosenSetting& setting = report.chosen[i];
    std::string line = setting.key + std::string(keyWidth - setting.key.size(), ' ') + " = " + values[i];
    line += std::string(valueWidth - values[i].size(), ' ') + "  # " + setting.origin;
    if (setting.locked) line += ", locked";
    text += line + "\n";
  }
  return text;
}

bool CheckSettingsFile(const std::string& path, std::vector<std::string>& problems) {
  problems.clear();
  Settings scratch = DefaultSettings();
  Layers layers{&scratch, {}, {}, &problems};
  TakeFile(layers, path, Printable(path), kSystemFile, kAbsenceTold);
  return problems.empty();
}
