// The settings for a run (see layers.h): each layer read, checked key by
// key against the settings table, and the lock of the school's files kept.
//
// Sections: the layers, one file, the school's folder and the presets,
// what the layers cannot tell one by one, choosing, showing and checking.
#include "settings/layers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/platform.h"
#include "platform/text.h"
#include "settings/advice.h"
#include "settings/animals.h"
#include "settings/file_text.h"
#include "toolkit/datafiles.h"
#include "toolkit/printable.h"
#include "toolkit/smallfile.h"

namespace {

// --- The layers --------------------------------------------------------------------

// The settings as the layers build them up.
struct Layers {
  Settings* settings;
  // Each key's value and origin, in the table's order.
  std::vector<ChosenSetting> chosen;
  // The locked keys, each with where its lock was written.
  std::vector<std::pair<std::string, std::string>> locks;
  std::vector<std::string>* problems;
  std::vector<FileLookedFor>* files;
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
// unknown is the problem of a key no row has, when the caller can say more
// than the key alone tells (where in a file it was written).
void Take(Layers& layers, const std::string& key, const std::string& value, const std::string& origin,
          const std::string& unknown = "") {
  const SettingRow* row = FindSetting(key);
  if (row == nullptr) {
    layers.problems->push_back(origin + ": " + (unknown.empty() ? UnknownKeyProblem(key) : unknown));
    return;
  }
  if (const std::string* lock = LockOf(layers, key)) {
    layers.problems->push_back(origin + ": " + Printable(key) + " is locked (" + *lock + "); not changed");
    return;
  }
  // No value of any setting is written in quotes.
  std::string unquoted;
  if (InQuotes(value, unquoted)) {
    layers.problems->push_back(origin + ": " + key + ": write the value without quotes: " + key + " = " +
                               Printable(unquoted) + "; not changed");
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

// The lock line of a school's file: the keys nothing later may change.
void TakeLock(Layers& layers, const std::string& value, const std::string& origin) {
  for (const std::string& written : Split(value, ',')) {
    const std::string key = Trimmed(written);
    std::string unquoted;
    if (FindSetting(key) != nullptr)
      layers.locks.emplace_back(key, origin);
    else if (InQuotes(key, unquoted))
      layers.problems->push_back(origin + ": lock: write the keys without quotes: " + Printable(unquoted));
    else if (!key.empty())
      layers.problems->push_back(origin + ": lock: " + UnknownKeyProblem(key));
  }
}

// --- One file ----------------------------------------------------------------------

// Whether a file is one of the school's, whose lock counts.
enum FileRole { kSchoolFile, kOtherFile };

// How much a file that cannot be read matters.
enum Absence {
  kAbsenceTold,         // a missing or unreadable file is a problem (a preset, --config)
  kUnreadableTold,      // only an unreadable one is (the school's)
  kAbsenceNoMatter,     // neither is (the user's)
};

// Puts problem among problems in the order of their lines, after those of
// its own line.
void InsertByLine(std::vector<FileProblem>& problems, FileProblem problem) {
  std::size_t at = problems.size();
  while (at > 0 && problems[at - 1].line > problem.line) --at;
  problems.insert(problems.begin() + static_cast<std::ptrdiff_t>(at), std::move(problem));
}

// Reads the text of one file, or says why not; false when there is none.
// The file's name in messages is label, and given says how it was named
// ("given with --config"), for the lines about the file as a whole.
bool ReadFileText(Layers& layers, const std::string& path, const std::string& label, const std::string& given,
                  Absence absence, std::string& text) {
  std::string why;
  const SmallFileResult result = ReadSmallFile(path, kSettingsFileLimit, text, why);
  const std::string named = given.empty() ? label : label + " (" + given + ")";
  const char* found = result == kSmallFileMissing      ? "not found"
                      : result == kSmallFileUnreadable ? "cannot be read"
                      : result == kSmallFileNotRegular ? "not a regular file"
                                                       : "read";
  layers.files->push_back({label, found});
  if (result == kSmallFileMissing) {
    if (absence == kAbsenceTold) layers.problems->push_back(named + ": no such file; its settings are not used");
    return false;
  }
  if (result == kSmallFileUnreadable) {
    if (absence != kAbsenceNoMatter)
      layers.problems->push_back(named + ": cannot be read (" + why + "); its settings are not used");
    return false;
  }
  if (result == kSmallFileNotRegular) {
    layers.problems->push_back(named + ": not a regular file; not read");
    return false;
  }
  if (result == kSmallFileCut) {
    layers.problems->push_back(named + ": longer than 64 KB; only its first 64 KB are read");
    // The last line may be cut short: it goes too.
    text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
  }
  return true;
}

// Reads one settings file into the layers. A file that is there but no
// regular file, or too long, is always named. Its problems go out in the
// order of their lines, those of its text and those of its keys and values
// alike, at most kProblemsPerFileMax of them.
void TakeFile(Layers& layers, const std::string& path, FileRole role, Absence absence, const std::string& given = "") {
  const std::string label = Printable(path);
  std::string text;
  if (!ReadFileText(layers, path, label, given, absence, text)) return;
  std::vector<FileSetting> settings;
  std::vector<FileProblem> problems;
  std::vector<FileSection> sections;
  ReadSettingsText(text, settings, problems, &sections);
  auto at = [&](int line) { return label + ":" + std::to_string(line); };
  std::vector<FileProblem> ordered;
  for (const FileProblem& problem : problems) ordered.push_back({problem.line, at(problem.line) + ": " + problem.text});
  for (const FileSection& section : sections)
    if (!IsKnownSection(section.name))
      InsertByLine(ordered, {section.line, at(section.line) + ": " + UnknownSectionProblem(section.name)});
  const std::string firstSection = sections.empty() ? "" : sections.front().name;

  std::vector<std::string>* problemsBefore = layers.problems;
  std::vector<std::string> lineProblems;
  layers.problems = &lineProblems;
  // Takes one line's key through take, its problems in their place.
  auto onLine = [&](int line, auto take) {
    lineProblems.clear();
    take();
    for (std::string& problem : lineProblems) InsertByLine(ordered, {line, std::move(problem)});
  };
  // The lock holds from the end of the school's file on, wherever its line is.
  std::vector<const FileSetting*> locks;
  // Each key's first line in the file.
  std::vector<std::pair<std::string, int>> firstLine;
  for (const FileSetting& setting : settings) {
    const std::string origin = at(setting.line);
    if (setting.key == "lock") {
      if (role == kSchoolFile) {
        locks.push_back(&setting);
      } else {
        onLine(setting.line, [&] { lineProblems.push_back(origin + ": lock is only taken in the school's files; not used"); });
      }
      continue;
    }
    // The keys of a section no row has are told once, on its line; a key of
    // the top written there is told on its own.
    const bool known = FindSetting(setting.key) != nullptr;
    if (!known && !setting.section.empty() && !IsKnownSection(setting.section) && FindSetting(setting.name) == nullptr)
      continue;
    const auto found = std::find_if(firstLine.begin(), firstLine.end(), [&](const auto& f) { return f.first == setting.key; });
    const bool again = found != firstLine.end();
    const int firstAt = again ? found->second : setting.line;
    if (!again) firstLine.emplace_back(setting.key, setting.line);
    onLine(setting.line, [&] {
      if (again)
        lineProblems.push_back(origin + ": " + Printable(setting.key) + " a second time (first on line " +
                               std::to_string(firstAt) + "): this line counts; write it once");
      Take(layers, setting.key, setting.value, origin,
           known ? "" : UnknownKeyProblem(setting.section, setting.name, firstSection));
    });
  }
  for (const FileSetting* lock : locks) onLine(lock->line, [&] { TakeLock(layers, lock->value, at(lock->line)); });
  layers.problems = problemsBefore;
  const std::size_t told = std::min(ordered.size(), static_cast<std::size_t>(kProblemsPerFileMax));
  for (std::size_t i = 0; i < told; ++i) problemsBefore->push_back(std::move(ordered[i].text));
  if (ordered.size() > told) problemsBefore->push_back(label + ": and " + std::to_string(ordered.size() - told) + " more");
}

// --- The school's folder and the presets --------------------------------------------

// The NAME.conf files of a folder, in name order (bytes, as ls sorts them in
// the C locale); hidden files are passed over.
std::vector<std::string> DropInFiles(const std::string& folder, bool& folderFound) {
  std::vector<std::string> names;
  DIR* files = opendir(folder.c_str());
  folderFound = files != nullptr;
  if (files == nullptr) return names;
  while (const dirent* entry = readdir(files)) {
    const std::string name = entry->d_name;
    if (name.size() > 5 && name[0] != '.' && name.compare(name.size() - 5, 5, ".conf") == 0) names.push_back(name);
  }
  closedir(files);
  std::sort(names.begin(), names.end());
  return names;
}

void TakeDropInFolder(Layers& layers, const std::string& folder) {
  bool folderFound = false;
  const std::vector<std::string> names = DropInFiles(folder, folderFound);
  const std::string label = Printable(folder) + "/*.conf";
  if (names.empty()) layers.files->push_back({label, folderFound ? "none there" : "not found"});
  for (const std::string& name : names) TakeFile(layers, folder + "/" + name, kSchoolFile, kUnreadableTold);
}

// A preset's name is a word of small letters, digits and dashes.
bool IsPresetName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// The shipped presets' names, for a message: "calm, first-numbers, ...".
std::string PresetNames(const std::string& dataFolder, bool dataLocked) {
  std::vector<std::string> folders;
  std::string passedOver;
  ChooseFolders(dataFolder, dataLocked, folders, passedOver);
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

// --- What the layers cannot tell one by one ----------------------------------------

// The animals of the profiles that can play: a known animal, once, with a
// preset that is there. Each other one is one line, and left out.
void CheckProfiles(Layers& layers) {
  std::vector<Profile>& profiles = layers.settings->profiles;
  if (profiles.empty()) return;
  const Settings& settings = *layers.settings;
  const bool dataLocked = LockOf(layers, "data") != nullptr;
  const ChosenSetting& origin = ChosenOf(layers, "profiles");
  const std::string there =
      " (animals: " + AnimalList() + "; presets: " + PresetNames(settings.dataFolder, dataLocked) + ")";
  std::vector<Profile> kept;
  for (const Profile& profile : profiles) {
    const std::string animal = Printable(profile.animal);
    std::string problem;
    if (AnimalOf(profile.animal) < 0) {
      problem = "unknown animal " + Quoted(profile.animal);
    } else if (std::any_of(kept.begin(), kept.end(), [&](const Profile& k) { return k.animal == profile.animal; })) {
      problem = animal + " a second time";
    } else if (kept.size() >= static_cast<std::size_t>(kProfilesMax)) {
      problem = "more than " + std::to_string(kProfilesMax) + " animals, " + animal + " among them";
    } else if (PresetPath(profile.preset, settings.dataFolder, dataLocked).empty()) {
      problem = "unknown preset " + Quoted(profile.preset) + " for " + animal;
    }
    if (problem.empty()) {
      kept.push_back(profile);
    } else {
      layers.problems->push_back(origin.origin + ": profiles: " + problem + there + "; the game starts without " +
                                 animal);
    }
  }
  profiles = kept;
}

void CheckTogether(Layers& layers) {
  Settings& settings = *layers.settings;
  // Stars without the first level start at the lowest one offered; only a
  // start level written down that the stars leave out is worth a line.
  if (!settings.levelOffered[settings.startLevel]) {
    int lowest = 1;
    while (!settings.levelOffered[lowest]) ++lowest;
    if (ChosenOf(layers, "start-level").origin != "default")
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
  CheckProfiles(layers);
}

}  // namespace

// --- Choosing ---------------------------------------------------------------------------

SettingsPlaces UsualSettingsPlaces() {
  SettingsPlaces places;
  platform::SettingsFilePlaces(places.systemFile, places.dropInFolder, places.userFile);
  return places;
}

std::string PresetPath(const std::string& name, const std::string& dataFolder, bool dataLocked) {
  std::vector<std::string> folders;
  std::string passedOver, path, folder;
  ChooseFolders(dataFolder, dataLocked, folders, passedOver);
  if (!IsPresetName(name) || !FindDataFile("presets/" + name + ".conf", folders, path, folder)) return "";
  return path;
}

bool ChooseSettings(const Options& options, const SettingsPlaces& places, Settings& chosen, SettingsReport& report,
                    std::string& problem) {
  chosen = DefaultSettings();
  report = SettingsReport{};
  problem.clear();
  Layers layers{&chosen, {}, {}, &report.problems, &report.files};
  for (const SettingRow& row : SettingRows())
    if (row.key != nullptr && FindSetting(row.key) == &row) layers.chosen.push_back({row.key, row.defaultValue, "default"});

  if (!places.systemFile.empty()) TakeFile(layers, places.systemFile, kSchoolFile, kUnreadableTold);
  if (!places.dropInFolder.empty()) TakeDropInFolder(layers, places.dropInFolder);
  // The user's file may well not be there, or be unreadable: no matter.
  if (!places.userFile.empty()) TakeFile(layers, places.userFile, kOtherFile, kAbsenceNoMatter);
  if (!options.preset.empty()) {
    const std::string dataFolder = !options.settings.dataFolder.empty() ? options.settings.dataFolder : chosen.dataFolder;
    const bool dataLocked = LockOf(layers, "data") != nullptr;
    const std::string path = PresetPath(options.preset, dataFolder, dataLocked);
    if (path.empty()) {
      problem = "unknown preset " + Quoted(options.preset) + " (known: " + PresetNames(dataFolder, dataLocked) + ")";
      return false;
    }
    TakeFile(layers, path, kOtherFile, kAbsenceTold);
  }
  // A --config file that is not there plays as a bad file does: one line.
  if (!options.configFile.empty()) TakeFile(layers, options.configFile, kOtherFile, kAbsenceTold, "given with --config");
  TakePageParameters(layers);
  for (const GivenSetting& given : options.given) Take(layers, given.key, given.value, "command line (" + given.how + ")");
  CheckTogether(layers);

  for (ChosenSetting& setting : layers.chosen) setting.locked = LockOf(layers, setting.key) != nullptr;
  report.chosen = layers.chosen;
  return true;
}

void ChooseProfileSettings(const Options& options, const SettingsPlaces& places, const Settings& chosen,
                           std::vector<Settings>& profiles, SettingsReport& report) {
  profiles.clear();
  for (const Profile& profile : chosen.profiles) {
    Options own = options;
    own.preset = profile.preset;
    Settings settings;
    SettingsReport ownReport;
    std::string problem;
    // The preset was found as the run's settings were checked.
    if (!ChooseSettings(own, places, settings, ownReport, problem)) settings = chosen;
    for (const std::string& line : ownReport.problems)
      if (std::find(report.problems.begin(), report.problems.end(), line) == report.problems.end())
        report.problems.push_back(line);
    settings.profiles.clear();
    settings.kiosk = chosen.kiosk;
    settings.screen = chosen.screen;
    settings.dataFolder = chosen.dataFolder;
    profiles.push_back(settings);
  }
}

bool ChooseRunSettings(const Options& options, const SettingsPlaces& places, Settings& chosen,
                       std::vector<Settings>& profiles, SettingsReport& report, std::string& problem) {
  if (!ChooseSettings(options, places, chosen, report, problem) || !CheckOptions(chosen, problem)) return false;
  ChooseProfileSettings(options, places, chosen, profiles, report);
  return true;
}

// --- Showing and checking ---------------------------------------------------------------

std::string ShowConfigText(const SettingsReport& report) {
  std::size_t keyWidth = 0, valueWidth = 0;
  for (const ChosenSetting& setting : report.chosen) {
    keyWidth = std::max(keyWidth, setting.key.size());
    valueWidth = std::max(valueWidth, Printable(setting.value).size());
  }
  std::string text;
  for (const ChosenSetting& setting : report.chosen) {
    const std::string value = Printable(setting.value);
    std::string line = setting.key + std::string(keyWidth - setting.key.size(), ' ') + " = " + value;
    line += std::string(valueWidth - value.size(), ' ') + "  # " + setting.origin;
    if (setting.locked) line += ", locked";
    text += line + "\n";
  }
  if (!report.files.empty()) text += "# The settings files looked for, in the order read:\n";
  for (const FileLookedFor& file : report.files) text += "#   " + file.path + ": " + file.found + "\n";
  return text;
}

namespace {

// A file the children's accounts could not read, and where it would stop them.
void CheckOthersCanRead(const std::string& path, std::vector<std::string>& problems) {
  struct stat status;
  const std::string label = Printable(path);
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  auto mode = [](const struct stat& s) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(s.st_mode & 07777));
    return std::string(octal);
  };
  if ((status.st_mode & S_IROTH) == 0)
    problems.push_back(label + ": other users cannot read it (mode " + mode(status) +
                       "); a school's file must be: chmod a+r " + label);
  // Each folder on the way must let them through.
  std::string folder = platform::AbsolutePath(path);
  for (std::size_t slash = folder.rfind('/'); slash != std::string::npos && slash > 0; slash = folder.rfind('/')) {
    folder.erase(slash);
    if (stat(folder.c_str(), &status) == 0 && (status.st_mode & S_IXOTH) == 0) {
      const std::string name = Printable(folder);
      problems.push_back(label + ": other users cannot reach it through " + name + " (mode " + mode(status) +
                         "): chmod a+x " + name);
      return;
    }
  }
}

}  // namespace

bool CheckSettingsFile(const std::string& path, std::vector<std::string>& problems) {
  problems.clear();
  Settings scratch = DefaultSettings();
  std::vector<FileLookedFor> files;
  Layers layers{&scratch, {}, {}, &problems, &files};
  TakeFile(layers, path, kSchoolFile, kAbsenceTold);
  CheckOthersCanRead(path, problems);
  return problems.empty();
}
