// The settings files: the layers (system, user, --config, command line) and
// the system file's lock as a table; every kind of bad file gives its line
// and leaves the game to start; --show-config and --check-config; presets.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shell/configure.h"
#include "shell/options.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test running, with the files of one case; the
// tests may run side by side.
fs::path ScratchFolder() {
  return fs::temp_directory_path() /
         (std::string("molo-configure-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}
fs::path Scratch() {
  const fs::path folder = ScratchFolder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What a run with these files and words chooses.
struct Chosen {
  bool good;
  Settings settings;
  SettingsReport report;
  std::string problem;
};
Chosen Choose(const SettingsPlaces& places, std::vector<std::string> words) {
  Chosen run;
  Options options;
  EXPECT_TRUE(ParseOptions(words, options, run.problem)) << run.problem;
  run.good = ChooseSettings(options, places, run.settings, run.report, run.problem);
  return run;
}

const ChosenSetting& Setting(const Chosen& run, const std::string& key) {
  for (const ChosenSetting& setting : run.report.chosen)
    if (setting.key == key) return setting;
  static const ChosenSetting kNone{"", "(none)", ""};
  return kNone;
}

std::string AllProblems(const Chosen& run) {
  std::string all;
  for (const std::string& line : run.report.problems) all += line + "\n";
  return all;
}

}  // namespace

TEST(Configure, LayersOverrideKeyByKeyAndTheSystemsLockHolds) {
  struct Expect {
    const char* key;
    const char* value;
    const char* origin;  // how the origin ends
  };
  struct Case {
    const char* name;
    const char* system;
    const char* user;
    const char* config;  // given with --config when not null
    std::vector<std::string> words;
    std::vector<Expect> expect;
    std::vector<const char*> problems;  // each a part of one problem line, in order
  };
  const Case kCases[] = {
      {"no files at all", nullptr, nullptr, nullptr, {},
       {{"entries", "1,2,3,4,5,6", "default"}, {"counting.numbers", "1-15", "default"}}, {}},
      {"the user's file over the system's", "entries = 1,2\nstars = 1\n", "entries = 3\n", nullptr, {},
       {{"entries", "3", "user.conf:1"}, {"stars", "1", "system.conf:2"}}, {}},
      {"--config over the user's, the command line over --config", nullptr, "language = de\nkiosk = yes\n",
       "language = fr\n", {"--lang", "nl"},
       {{"language", "nl", "command line (--lang)"}, {"kiosk", "yes", "user.conf:2"}}, {}},
      {"sections name keys, as does the key in full", nullptr, "[counting]\nnumbers = 2-4\n",
       "lorry.numbers = 10-19\n", {"--set", "matching.numbers=0-5"},
       {{"counting.numbers", "2-4", "user.conf:2"}, {"lorry.numbers", "10-19", "extra.conf:1"},
        {"matching.numbers", "0-5", "command line (--set)"}}, {}},
      {"the lock: nothing later changes a locked key",
       "entries = 1,2\nlock = entries, counting.numbers\n[counting]\nnumbers = 1-5\n",
       "entries = 1,2,3,4,5,6\n[counting]\nnumbers = 1-15\n[menu]\n", "entries = 4\n",
       {"--set", "entries=6", "--set", "counting.numbers=1-10"},
       {{"entries", "1,2", "system.conf:1"}, {"counting.numbers", "1-5", "system.conf:4"},
        {"stars", "1,2,3", "default"}},
       {"user.conf:1: entries is locked (", "user.conf:3: counting.numbers is locked", "extra.conf:1: entries is locked",
        "command line (--set): entries is locked", "command line (--set): counting.numbers is locked"}},
      {"a locked key the system's file leaves alone stays at its default", "lock = voice\n", "voice = off\n",
       nullptr, {"--no-voice"}, {{"voice", "on", "default"}},
       {"user.conf:1: voice is locked", "command line (--no-voice): voice is locked"}},
      {"a lock anywhere else locks nothing", nullptr, "lock = entries\n", "entries = 5\n", {},
       {{"entries", "5", "extra.conf:1"}}, {"user.conf:1: lock is only taken in the system's file"}},
      {"a lock naming no key", "lock = entries, colours\n", nullptr, nullptr, {},
       {{"entries", "1,2,3,4,5,6", "default"}}, {"system.conf:1: lock: unknown key 'colours'"}},
      {"a start level the stars do not offer", nullptr, "stars = 2,3\nstart-level = 1\n", nullptr, {},
       {{"stars", "2,3", "user.conf:1"}}, {"start-level 1 is not one of the stars offered; the menu starts at level 2"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Scratch();
    const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string()};
    if (c.system != nullptr) Write(places.systemFile, c.system);
    if (c.user != nullptr) Write(places.userFile, c.user);
    std::vector<std::string> words = c.words;
    if (c.config != nullptr) {
      Write(folder / "extra.conf", c.config);
      words.insert(words.begin(), {"--config", (folder / "extra.conf").string()});
    }
    const Chosen run = Choose(places, words);
    ASSERT_TRUE(run.good) << run.problem;
    for (const Expect& e : c.expect) {
      const ChosenSetting& chosen = Setting(run, e.key);
      EXPECT_EQ(e.value, chosen.value) << e.key;
      const std::string origin = e.origin;
      EXPECT_EQ(origin, chosen.origin.substr(chosen.origin.size() - std::min(origin.size(), chosen.origin.size())))
          << e.key << " came from " << chosen.origin;
    }
    ASSERT_EQ(c.problems.size(), run.report.problems.size()) << AllProblems(run);
    for (std::size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_NE(std::string::npos, run.report.problems[i].find(c.problems[i])) << AllProblems(run);
  }
  fs::remove_all(ScratchFolder());
}

TEST(Configure, TheSchoolsLockedFileDecidesTheMenuAndTheCountingNumbers) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string()};
  Write(places.systemFile, "entries = 1,2\nlock = entries, counting.numbers\n[counting]\nnumbers = 1-5\n");
  Write(places.userFile, "entries = 6\n");
  const Chosen run = Choose(places, {"--data", DataDir(), "--preset", "first-numbers", "--set", "counting.numbers=1-10"});
  ASSERT_TRUE(run.good) << run.problem;
  Settings expected;
  expected.dataFolder = DataDir();
  expected.entryShown = {false, true, true, false, false, false, false};
  expected.countingNumbers = {1, 5};
  // The preset's own matching numbers still count: they are not locked.
  expected.matchingNumbers = {0, 10};
  EXPECT_TRUE(expected == run.settings) << AllProblems(run);
  EXPECT_EQ(4u, run.report.problems.size()) << AllProblems(run);
  fs::remove_all(folder);
}

TEST(Configure, EveryBadFileGivesItsLineAndTheGameStarts) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;  // a part of the one line expected
  };
  std::string tooLong;
  while (tooLong.size() < 70 * 1024) tooLong += "# " + std::string(100, 'x') + "\n";
  tooLong += "entries = 1\n";
  const Case kCases[] = {
      {"an unknown key", "# fine\ncolours = bright\n", "user.conf:2: unknown key 'colours'"},
      {"a value out of range", "[counting]\nnumbers = 0-40\n",
       "user.conf:2: counting.numbers: '0-40' is not a range of numbers within 1-15"},
      {"a range the wrong way round", "[lorry]\nnumbers = 19-10\n", "user.conf:2: lorry.numbers: '19-10'"},
      {"a word for a number", "start-level = two\n", "user.conf:1: start-level: 'two' is not a whole number from 1 to 3"},
      {"an empty value", "entries =\n", "user.conf:1: entries: '' is not a list"},
      {"a duplicate section", "[counting]\n# fine\n[Counting]\n", "user.conf:3: section [counting] a second time"},
      {"bad UTF-8", "# fine\nentries = 1,\xC3\x28\n", "user.conf:2: not UTF-8 text"},
      {"binary junk", std::string("entries = 1\0\x01\x02\xFF", 15) + "\n", "user.conf:1: not UTF-8 text"},
      {"control characters", "entries = 1\x01\n", "user.conf:1: control characters"},
      {"a line that is no setting", "entries 1\n", "user.conf:1: not a setting: write key = value"},
      {"a section without its bracket", "[counting\n", "user.conf:1: a section name needs [ and ]"},
      {"a line too long", "entries = 1" + std::string(200, ' ') + "\n", "user.conf:1: a line longer than 190 bytes"},
      {"a file longer than 64 KB", tooLong, "user.conf: longer than 64 KB; only its first 64 KB are read"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Scratch();
    const SettingsPlaces places = {"", (folder / "user.conf").string()};
    Write(places.userFile, c.text);
    const Chosen run = Choose(places, {});
    ASSERT_TRUE(run.good);
    ASSERT_EQ(1u, run.report.problems.size()) << AllProblems(run);
    EXPECT_NE(std::string::npos, run.report.problems[0].find(c.problem)) << AllProblems(run);
    // The bad key falls back: nothing but the settings written right changed.
    EXPECT_TRUE(Settings{} == run.settings) << AllProblems(run);
  }
  fs::remove_all(ScratchFolder());
}

TEST(Configure, FilesThatCouldHangOrAreMissingNeverStopTheStart) {
  const fs::path folder = Scratch();
  const std::string fifo = (folder / "fifo.conf").string();
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  struct Case {
    SettingsPlaces places;
    const char* problem;  // null for none
  };
  const Case kCases[] = {
      {{"", fifo}, "fifo.conf: not a regular file; not read"},
      {{"/dev/zero", ""}, "/dev/zero: not a regular file; not read"},
      {{folder.string(), ""}, "StopTheStart: not a regular file"},
      // Missing files are no problem at all, the system's nor the user's.
      {{(folder / "none.conf").string(), (folder / "none" / "molo.conf").string()}, nullptr},
  };
  for (const Case& c : kCases) {
    const Chosen run = Choose(c.places, {});
    ASSERT_TRUE(run.good);
    EXPECT_TRUE(Settings{} == run.settings);
    if (c.problem == nullptr) {
      EXPECT_EQ("", AllProblems(run));
      continue;
    }
    ASSERT_EQ(1u, run.report.problems.size()) << AllProblems(run);
    EXPECT_NE(std::string::npos, run.report.problems[0].find(c.problem)) << AllProblems(run);
  }
  // A --config file or a preset that is not there is a bad command line.
  Chosen run = Choose({}, {"--config", (folder / "none.conf").string()});
  EXPECT_FALSE(run.good);
  EXPECT_EQ("cannot read '" + (folder / "none.conf").string() + "' (given with --config): no such file", run.problem);
  run = Choose({}, {"--data", DataDir(), "--preset", "../first-numbers"});
  EXPECT_FALSE(run.good);
  EXPECT_EQ("unknown preset '../first-numbers' (known: calm, first-numbers, switch, teens)", run.problem);
  fs::remove_all(folder);
}

TEST(Configure, ShowConfigNamesEveryValueAndWhereItCameFrom) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {(folder / "system.conf").string(), ""};
  Write(places.systemFile, "# The school's\nlock = stars\nstars = 1,2\n");
  const Chosen run = Choose(places, {"-w", "--set", "idle-return=60"});
  const std::string text = ShowConfigText(run.report);
  const std::string system = places.systemFile;
  for (const std::string& line : std::vector<std::string>{
           "screen           = window            # command line (-w)\n",
           "language         = auto              # default\n",
           "stars            = 1,2               # " + system + ":3, locked\n",
           "counting.numbers = 1-15              # default\n",
           "idle-return      = 60                # command line (--set)\n",
       })
    EXPECT_NE(std::string::npos, text.find(line)) << line << text;
  // One line per setting.
  EXPECT_EQ(run.report.chosen.size(), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  fs::remove_all(folder);
}

TEST(Configure, CheckConfigListsEveryProblemInTheOrderOfItsLines) {
  const fs::path folder = Scratch();
  const std::string path = (folder / "class.conf").string();
  Write(path, "entries = 1,2,9\nlock = entries\n[counting]\nnumbers = 1-10\n[counting]\nnonsense\nspeed = 3\n");
  std::vector<std::string> problems;
  EXPECT_FALSE(CheckSettingsFile(path, problems));
  const std::vector<std::string> expected = {
      path + ":1: entries: '1,2,9' is not a list of numbers from 1 to 6 (such as 1,2,6); not changed",
      path + ":5: section [counting] a second time (its keys are still read)",
      path + ":6: not a setting: write key = value",
      path + ":7: unknown key 'counting.speed'",
  };
  EXPECT_EQ(expected, problems);
  Write(path, "; a clean file\nentries = 1, 2, 6   # the first three\n\n[counting]\nnumbers = 1-10\n");
  EXPECT_TRUE(CheckSettingsFile(path, problems));
  EXPECT_TRUE(problems.empty());
  fs::remove_all(folder);
}

TEST(Configure, ShippedPresetsReadCleanly) {
  for (const char* name : {"first-numbers", "teens", "calm", "switch"}) {
    const std::string path = PresetPath(name, DataDir());
    ASSERT_FALSE(path.empty()) << name;
    std::vector<std::string> problems;
    EXPECT_TRUE(CheckSettingsFile(path, problems)) << name << ": " << (problems.empty() ? "" : problems[0]);
  }
}
