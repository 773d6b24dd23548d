// The settings files: the layers (system, user, --config, command line) and
// the system file's lock as a table; every kind of bad file gives its line
// and leaves the game to start; --show-config and --check-config; presets.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "settings/command_line.h"
#include "settings/layers.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test running, with the files of one case; the
// tests may run side by side. Its name is short, so that messages repeat
// its paths whole.
fs::path ScratchFolder() {
  // The path depends on the test's name alone, so the cases of one table share a folder, and a
  // later call finds the same one to remove. std::hash only has to agree with itself within one
  // run of the program, which is enough here.
  const std::size_t test = std::hash<std::string>{}(::testing::UnitTest::GetInstance()->current_test_info()->name());
  return fs::temp_directory_path() / ("molo-cf-" + std::to_string(test % 1000000));
}
// Empties the folder before handing it out, so neither an earlier case nor a run that broke off
// can leave a file that the next case would read as a settings file.
fs::path Scratch() {
  const fs::path folder = ScratchFolder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Binary mode keeps the bytes as given, which the cases with UTF-16, NUL and CR LF need. The
// stream is a temporary: it closes at the end of the statement, so the file is complete before
// anything reads it. An existing file is replaced, not added to.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What a run with these files and words chooses.
struct Chosen {
  // What ChooseSettings returned. A bad settings file leaves it true and adds lines to the report;
  // a bad command line, such as an unknown preset, makes it false and puts the reason in problem.
  bool good;
  Settings settings;
  SettingsReport report;
  std::string problem;
};
// Takes the two steps in the order they depend on each other: the words become options, then the
// options and the files in places become settings and a report. Words that do not parse fail the
// test here but do not end it, so the caller still gets a result to look at.
Chosen Choose(const SettingsPlaces& places, std::vector<std::string> words) {
  Chosen run;
  Options options;
  EXPECT_TRUE(ParseOptions(words, options, run.problem)) << run.problem;
  run.good = ChooseSettings(options, places, run.settings, run.report, run.problem);
  return run;
}

// The reference points into run.report, so run must outlive it. A key the report does not hold
// gives the value "(none)", which makes the caller's comparison fail with a readable message.
const ChosenSetting& Setting(const Chosen& run, const std::string& key) {
  for (const ChosenSetting& setting : run.report.chosen)
    if (setting.key == key) return setting;
  // Static, because the function returns a reference: a local one would be gone by the time the
  // caller reads it.
  static const ChosenSetting kNone{"", "(none)", ""};
  return kNone;
}

// Ends every line with a newline, so an empty result means no problems at all, and a test can
// compare the whole report, order included, with one string.
std::string AllProblems(const Chosen& run) {
  std::string all;
  for (const std::string& line : run.report.problems) all += line + "\n";
  return all;
}

}  // namespace

// Each row writes its files to an empty folder, runs the choice once and then checks two things:
// the value and origin of the keys it names, and the full number of problem lines. A row with an
// empty problem list therefore also claims that the run has nothing to complain about.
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
    // Three meanings: null gives no --config at all, an empty text gives --config with a file that
    // does not exist, and any other text becomes the content of extra.conf.
    const char* config;  // given with --config when not null
    std::vector<std::string> words;
    std::vector<Expect> expect;
    // There must be exactly as many as the run reports, so a change that adds a message to a row
    // needs a part for it here, at its place in the order.
    std::vector<const char*> problems;  // each a part of one problem line, in order
    // The files of the school's folder, name and text.
    std::vector<std::pair<const char*, const char*>> dropIns = {};
  };
  // For a locked key the expected origin stays in the school's files or at "default", while each
  // later attempt costs one problem line. In the first lock row the user's file tries two locked
  // keys, extra.conf one and the command line two; with the unknown section [menu] that makes six
  // lines.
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
       {"user.conf:1: entries is locked (", "user.conf:3: counting.numbers is locked",
        "user.conf:4: unknown section [menu] (the sections are [counting], [placing], [lorry], [matching] or "
        "[balldrop])", "extra.conf:1: entries is locked",
        "command line (--set): entries is locked", "command line (--set): counting.numbers is locked"}},
      {"a locked key the system's file leaves alone stays at its default", "lock = voice\n", "voice = off\n",
       nullptr, {"--no-voice"}, {{"voice", "on", "default"}},
       {"user.conf:1: voice is locked", "command line (--no-voice): voice is locked"}},
      {"a lock anywhere else locks nothing", nullptr, "lock = entries\n", "entries = 5\n", {},
       {{"entries", "5", "extra.conf:1"}}, {"user.conf:1: lock is only taken in the school's files"}},
      {"a lock naming no key", "lock = entries, colours\n", nullptr, nullptr, {},
       {{"entries", "1,2,3,4,5,6", "default"}}, {"system.conf:1: lock: unknown key 'colours'"}},
      {"a lock's keys in quotes", "lock = \"entries\"\n", nullptr, nullptr, {},
       {{"entries", "1,2,3,4,5,6", "default"}}, {"system.conf:1: lock: write the keys without quotes: entries"}},
      {"a start level the stars do not offer", nullptr, "stars = 2,3\nstart-level = 1\n", nullptr, {},
       {{"stars", "2,3", "user.conf:1"}}, {"start-level 1 is not one of the stars offered; the menu starts at level 2"}},
      {"stars without the first and no start level: the lowest offered, without a word", "stars = 2,3\n", nullptr,
       nullptr, {}, {{"stars", "2,3", "system.conf:1"}}, {}},
      {"a --config file that is not there: one line, the other files count", "entries = 1,2\n", "stars = 1\n", "",
       {}, {{"entries", "1,2", "system.conf:1"}, {"stars", "1", "user.conf:1"}},
       {"none.conf (given with --config): no such file; its settings are not used"}},
      {"the school's folder after its file, in name order, its lock the school's",
       "entries = 1,2\nlock = entries\n", "entries = 6\nstars = 1\nscan = 1\n", nullptr, {},
       {{"entries", "1,2", "system.conf:1"}, {"stars", "2", "b-class.conf:1"}, {"scan", "off", "default"}},
       {"a-base.conf:1: entries is locked", "user.conf:1: entries is locked", "user.conf:2: stars is locked",
        "user.conf:3: scan is locked"},
       {{"a-base.conf", "entries = 3\nstars = 1,2\nlock = scan\n"}, {"b-class.conf", "stars = 2\nlock = stars\n"},
        {"notes.txt", "entries = 5\n"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Scratch();
    const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string(),
                                   (folder / "system.conf.d").string()};
    // A null text writes no file, which is a different case from an empty file.
    if (c.system != nullptr) Write(places.systemFile, c.system);
    if (c.user != nullptr) Write(places.userFile, c.user);
    // Made for every row, so a row without drop-ins runs with an empty folder rather than a
    // missing one.
    fs::create_directories(places.dropInFolder);
    for (const auto& [name, text] : c.dropIns) Write(fs::path(places.dropInFolder) / name, text);
    std::vector<std::string> words = c.words;
    // An empty --config text names a file that is not there.
    if (c.config != nullptr) {
      const fs::path extra = folder / (*c.config != '\0' ? "extra.conf" : "none.conf");
      if (*c.config != '\0') Write(extra, c.config);
      // Both words go in together, so that the path directly follows --config, ahead of the row's
      // own words.
      words.insert(words.begin(), {"--config", extra.string()});
    }
    const Chosen run = Choose(places, words);
    ASSERT_TRUE(run.good) << run.problem;
    for (const Expect& e : c.expect) {
      const ChosenSetting& chosen = Setting(run, e.key);
      EXPECT_EQ(e.value, chosen.value) << e.key;
      const std::string origin = e.origin;
      // Cuts the origin to the length of the expected ending. The min keeps the unsigned
      // subtraction from wrapping: if "user.conf:1" (11 characters) is expected but the origin is
      // "default" (7), the cut starts at 7 - 7 = 0 and the two texts simply differ, where 7 - 11
      // would make substr throw.
      EXPECT_EQ(origin, chosen.origin.substr(chosen.origin.size() - std::min(origin.size(), chosen.origin.size())))
          << e.key << " came from " << chosen.origin;
    }
    // Has to be an ASSERT: the loop below indexes the report by the size of the expected list and
    // would read past its end if the report were shorter.
    ASSERT_EQ(c.problems.size(), run.report.problems.size()) << AllProblems(run);
    for (std::size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_NE(std::string::npos, run.report.problems[i].find(c.problems[i])) << AllProblems(run);
  }
  // ScratchFolder, not Scratch, which would create the folder anew.
  fs::remove_all(ScratchFolder());
}

// Four problem lines are due: the user's file loses entries, the preset loses entries and
// counting.numbers, and --set loses counting.numbers. The whole Settings is compared, so a value
// that slipped past the lock anywhere would show.
TEST(Configure, TheSchoolsLockedFileDecidesTheMenuAndTheCountingNumbers) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string(), ""};
  Write(places.systemFile, "entries = 1,2\nlock = entries, counting.numbers\n[counting]\nnumbers = 1-5\n");
  Write(places.userFile, "entries = 6\n");
  const Chosen run = Choose(places, {"--data", DataDir(), "--preset", "first-numbers", "--set", "counting.numbers=1-10"});
  ASSERT_TRUE(run.good) << run.problem;
  Settings expected;
  // The data folder is part of the comparison, so it has to match the one given with --data.
  expected.dataFolder = DataDir();
  // Indexed by entry number, with slot 0 unused: entries 1,2 set slots 1 and 2 of the seven.
  expected.entryShown = {false, true, true, false, false, false, false};
  expected.countingNumbers = {1, 5};
  // The preset's own matching numbers still count: they are not locked.
  expected.matchingNumbers = {0, 10};
  EXPECT_TRUE(expected == run.settings) << AllProblems(run);
  EXPECT_EQ(4u, run.report.problems.size()) << AllProblems(run);
  fs::remove_all(folder);
}

// Every row must give exactly one line and leave the settings equal to the defaults. That is why
// the values written correctly in these files, such as numbers = 1-15, are the default ones: any
// other would count as a change.
TEST(Configure, EveryBadFileGivesItsLineAndTheGameStarts) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;  // a part of the one line expected
  };
  // Each filler line is 2 + 100 + 1 = 103 bytes, well under the limit for one line, and a comment,
  // so the length of the file is the only thing to report. 696 of them make 71688 bytes, the first
  // total to reach 70 KB.
  std::string tooLong;
  while (tooLong.size() < 70 * 1024) tooLong += "# " + std::string(100, 'x') + "\n";
  // Lies beyond the 64 KB that are read. If it were read, entries would no longer be at its
  // default and the comparison of the settings would fail.
  tooLong += "entries = 1\n";
  // "entries = 1" saved as UTF-16, as some editors save "Unicode" text.
  std::string utf16 = "\xFF\xFE";
  // Low byte first, then a zero, as the mark FF FE announces. Adding the character '\0' appends a
  // real NUL byte; a string literal holding only a NUL would add nothing.
  for (char c : std::string("entries = 1\r\n")) utf16 += std::string(1, c) + '\0';
  // Some rows depend on exact sizes. The binary one passes its length, 15, for the 11 characters
  // of "entries = 1" and four raw bytes, because a plain literal would end at the NUL. The line
  // that is too long has 11 + 200 = 211 bytes against 190. In the bad UTF-8, C3 opens a two-byte
  // character that 28 cannot complete.
  const Case kCases[] = {
      // Each problem says what to write instead.
      {"an unknown key", "# fine\ncolours = bright\n", "user.conf:2: unknown key 'colours' (molo --help lists the keys)"},
      {"a key of the top under a section", "[counting]\nkiosk = yes\n",
       "user.conf:2: unknown key 'counting.kiosk': kiosk goes above [counting]"},
      {"one under a later section", "[counting]\nnumbers = 1-15\n[lorry]\nvoice = off\n",
       "user.conf:4: unknown key 'lorry.voice': voice goes above [counting], the first section"},
      {"a key of sections above them", "numbers = 4-5\n",
       "user.conf:1: unknown key 'numbers': numbers goes under [counting], [placing], [lorry] or [matching]"},
      {"a key of another section", "[lorry]\nballs = 4\n", "user.conf:2: unknown key 'lorry.balls': balls goes under [balldrop]"},
      {"a typo", "kiosc = yes\n", "user.conf:1: unknown key 'kiosc' (did you mean kiosk?)"},
      {"letters swapped", "entires = 1\n", "user.conf:1: unknown key 'entires' (did you mean entries?)"},
      {"a typo under a section", "[counting]\nnumbres = 1-5\n",
       "user.conf:2: unknown key 'counting.numbres' (did you mean numbers?)"},
      {"a typo in a section's name", "[countng]\nnumbers = 1-5\n",
       "user.conf:1: unknown section [countng] (did you mean [counting]?); its keys are not used"},
      {"a value in quotes", "language = \"nl\"\n",
       "user.conf:1: language: write the value without quotes: language = nl; not changed"},
      {"a file saved as UTF-16, told once", utf16, "user.conf:1: this file is UTF-16: save it as UTF-8"},
      {"a long key, repeated cut short", std::string(150, 'k') + " = 1\n", "unknown key '" + std::string(80, 'k') + "...'"},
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
    const SettingsPlaces places = {"", (folder / "user.conf").string(), ""};
    Write(places.userFile, c.text);
    const Chosen run = Choose(places, {});
    ASSERT_TRUE(run.good);
    // An ASSERT, since the next line reads problems[0]. Exactly one also means that one mistake
    // must not set off further messages, for instance for the keys under a misspelt section.
    ASSERT_EQ(1u, run.report.problems.size()) << AllProblems(run);
    EXPECT_NE(std::string::npos, run.report.problems[0].find(c.problem)) << AllProblems(run);
    // The bad key falls back: nothing but the settings written right changed.
    EXPECT_TRUE(Settings{} == run.settings) << AllProblems(run);
  }
  fs::remove_all(ScratchFolder());
}

TEST(Configure, AKeyTwiceSaysWhichCountsAndAFileTellsTwentyProblemsThenHowManyMore) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {"", (folder / "user.conf").string(), ""};
  Write(places.userFile, "stars = 1\n[counting]\nnumbers = 1-5\n[lorry]\n[counting]\nnumbers = 2-4\nstars = 2\n");
  Chosen run = Choose(places, {});
  EXPECT_EQ(NumberRange({2, 4}), run.settings.countingNumbers);
  // The report is cut at its first "user.conf:5", which drops the scratch path before the first
  // line only; the other lines are compared with their full path. If that text were missing, find
  // would give npos and substr would throw, which fails the test too.
  EXPECT_EQ("user.conf:5: section [counting] a second time (its keys are still read)\n" +
                places.userFile + ":6: counting.numbers a second time (first on line 3): this line counts; write it once\n" +
                places.userFile + ":7: unknown key 'counting.stars': stars goes above [counting]\n",
            AllProblems(run).substr(AllProblems(run).find("user.conf:5")));
  std::string junk;
  for (int i = 0; i < 30; ++i) junk += "colour" + std::to_string(i) + " = red\n";
  Write(places.userFile, junk + "stars = 2\n");
  run = Choose(places, {});
  ASSERT_EQ(21u, run.report.problems.size()) << AllProblems(run);
  EXPECT_NE(std::string::npos, run.report.problems[19].find("user.conf:20: unknown key 'colour19'"));
  EXPECT_EQ(places.userFile + ": and 10 more", run.report.problems[20]);
  // The lines past the twentieth are still read.
  EXPECT_FALSE(run.settings.levelOffered[1]);
  fs::remove_all(folder);
}

// Opening a fifo for reading normally waits until somebody writes to it, and /dev/zero never ends.
// The kind of file therefore has to be settled before its content is read, or this test would hang
// instead of failing.
TEST(Configure, FilesThatCouldHangOrAreMissingNeverStopTheStart) {
  const fs::path folder = Scratch();
  const std::string fifo = (folder / "fifo.conf").string();
  // An ASSERT, because without the fifo its case would test a missing file, which is no problem
  // and gives no line.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  struct Case {
    SettingsPlaces places;
    std::string problem;  // empty for none
  };
  // The odd files stand in for the user's file in the first row and for the system's in the next
  // two, so both places are covered.
  const Case kCases[] = {
      {{"", fifo, ""}, "fifo.conf: not a regular file; not read"},
      {{"/dev/zero", "", ""}, "/dev/zero: not a regular file; not read"},
      {{folder.string(), "", ""}, folder.string() + ": not a regular file"},
      // Missing files are no problem at all, the system's, its folder's nor the user's.
      {{(folder / "none.conf").string(), (folder / "none" / "molo.conf").string(), (folder / "none.d").string()},
       ""},
  };
  for (const Case& c : kCases) {
    const Chosen run = Choose(c.places, {});
    ASSERT_TRUE(run.good);
    EXPECT_TRUE(Settings{} == run.settings);
    if (c.problem.empty()) {
      EXPECT_EQ("", AllProblems(run));
      // There is no problems[0] to look at in this case.
      continue;
    }
    ASSERT_EQ(1u, run.report.problems.size()) << AllProblems(run);
    EXPECT_NE(std::string::npos, run.report.problems[0].find(c.problem)) << AllProblems(run);
  }
  // A preset that is not there is a bad command line.
  const Chosen run = Choose({}, {"--data", DataDir(), "--preset", "../first-numbers"});
  // Unlike a bad file, a preset that cannot be found ends the choice. The name "../first-numbers"
  // must not be followed as a path, even though a preset called first-numbers exists.
  EXPECT_FALSE(run.good);
  // Compared whole, so a preset added to the known ones changes this text, and the one in the
  // profiles test below.
  EXPECT_EQ("unknown preset '../first-numbers' (known: calm, first-numbers, switch, teens)", run.problem);
  fs::remove_all(folder);
}

TEST(Configure, ShowConfigNamesEveryValueAndWhereItCameFrom) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string(),
                                 (folder / "system.conf.d").string()};
  Write(places.systemFile, "# The school's\nlock = stars\nstars = 1,2\n");
  // Neither the user's file, the drop-in folder nor none.conf is created. All three must still be
  // listed, as not found.
  const Chosen run = Choose(places, {"-w", "--set", "idle-return=60", "--config", (folder / "none.conf").string()});
  // After the settings come a heading and four places (the system's file, its folder, the user's
  // file and the --config file): these are the 5 lines added to the count at the end. The columns
  // are part of the expected text, so a longer key name would shift them all.
  const std::string text = ShowConfigText(run.report);
  const std::string system = places.systemFile;
  for (const std::string& line : std::vector<std::string>{
           "screen           = window            # command line (-w)\n",
           "language         = auto              # default\n",
           "stars            = 1,2               # " + system + ":3, locked\n",
           "counting.numbers = 1-15              # default\n",
           "idle-return      = 60                # command line (--set)\n",
           // Then every file looked for, in the order read, with what became of it.
           "# The settings files looked for, in the order read:\n#   " + system + ": read\n#   " +
               (folder / "system.conf.d").string() + "/*.conf: not found\n#   " + (folder / "user.conf").string() +
               ": not found\n#   " + (folder / "none.conf").string() + ": not found\n",
       })
    EXPECT_NE(std::string::npos, text.find(line)) << line << text;
  // One line per setting, then the files.
  EXPECT_EQ(run.report.chosen.size() + 5, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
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
      path + ":7: unknown key 'counting.speed' (molo --help lists the keys)",
  };
  EXPECT_EQ(expected, problems);
  // Uses what the format allows: both comment signs, a comment after a value, spaces within a list
  // and an empty line.
  Write(path, "; a clean file\nentries = 1, 2, 6   # the first three\n\n[counting]\nnumbers = 1-10\n");
  // problems still holds the four lines of the first check, so the check has to empty the list
  // itself for the next expectation to hold.
  EXPECT_TRUE(CheckSettingsFile(path, problems));
  EXPECT_TRUE(problems.empty());
  // A file, or a folder on its way, that other users cannot read: the
  // children's accounts would not see a school's file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  // The content is still the clean one, so the mode 0600 is the only thing left to report.
  EXPECT_FALSE(CheckSettingsFile(path, problems));
  EXPECT_EQ(std::vector<std::string>{path + ": other users cannot read it (mode 0600); a school's file must be: chmod a+r " + path},
            problems);
  // The file is readable again before the folder is closed, so that the next check has one cause
  // and one line.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read | fs::perms::group_read);
  // With 0700 on the folder the file's own mode no longer helps: other users need the execute
  // right on each folder along the way.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(CheckSettingsFile(path, problems));
  EXPECT_EQ(std::vector<std::string>{path + ": other users cannot reach it through " + folder.string() +
                                     " (mode 0700): chmod a+x " + folder.string()},
            problems);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::remove_all(folder);
}

TEST(Configure, ShippedPresetsReadCleanly) {
  // Each read from a folder every user may enter, as installed: the checkout
  // may sit in a private one (mktemp -d), which the check rightly names.
  const fs::path folder = Scratch();
  // Mode 0755: everybody may enter and list the folder, only the owner may change it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  for (const char* name : {"first-numbers", "teens", "calm", "switch"}) {
    const std::string shipped = PresetPath(name, DataDir());
    ASSERT_FALSE(shipped.empty()) << name;
    const fs::path path = folder / (std::string(name) + ".conf");
    fs::copy_file(shipped, path, fs::copy_options::overwrite_existing);
    // Set after the copy, as copying can carry over the mode the file has in the checkout. 0644 is
    // readable for everybody.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    std::vector<std::string> problems;
    // The message looks at problems[0] only if there is one, so a check that fails without a line
    // still gives a plain test failure.
    EXPECT_TRUE(CheckSettingsFile(path.string(), problems)) << name << ": " << (problems.empty() ? "" : problems[0]);
  }
}

// A picture for each child: the animals that can play stay, each with its
// preset's settings over the run's; each other one is one line naming the
// animals and presets there are.
TEST(Configure, ProfilesKeepTheAnimalsThatCanPlayEachWithItsPreset) {
  const fs::path folder = Scratch();
  const SettingsPlaces places = {(folder / "system.conf").string(), (folder / "user.conf").string(), ""};
  Write(places.systemFile, "kiosk = yes\nlock = stars\nstars = 1,2\n");
  // From left to right: owl is kept, tiger is no known animal, Fox is taken as fox but has no
  // preset nope, fox:teens is kept because the refused entry did not use up the animal, and the
  // second owl is dropped.
  Write(places.userFile, "profiles = owl:first-numbers, tiger:teens, Fox:nope, fox:teens, owl:calm\n");
  const Chosen run = Choose(places, {"--data", DataDir()});
  // The order of the file is kept, and the profile settings further down are looked up by it: owl
  // at 0, fox at 1.
  const std::vector<Profile> kept = {{"owl", "first-numbers"}, {"fox", "teens"}};
  EXPECT_EQ(kept, run.settings.profiles);
  // The tail all three messages share; each then ends with the animal that is left out. The
  // presets are listed by name, not in the order the file uses them.
  const std::string there = " (animals: owl, fox, cat, dog, bear, rabbit, frog, duck, pig, mouse, lion, cow; "
                            "presets: calm, first-numbers, switch, teens); the game starts without ";
  const std::string origin = places.userFile + ":1: profiles: ";
  EXPECT_EQ(origin + "unknown animal 'tiger'" + there + "tiger\n" + origin + "unknown preset 'nope' for fox" + there +
                "fox\n" + origin + "owl a second time" + there + "owl\n",
            AllProblems(run));

  Options options;
  std::string problem;
  // Choose keeps its options to itself, so the same words are parsed once more for the call below.
  ASSERT_TRUE(ParseOptions({"--data", DataDir()}, options, problem));
  // A copy, so that the report from before the profiles stays unchanged and can be compared with
  // it afterwards.
  SettingsReport report = run.report;
  std::vector<Settings> profiles;
  // Takes the run's settings as the base and lays the preset of each kept profile over them,
  // giving one Settings per profile.
  ChooseProfileSettings(options, places, run.settings, profiles, report);
  ASSERT_EQ(2u, profiles.size());
  // Both start from the run's settings, so kiosk from the school's file and the locked stars 1,2
  // must come through the presets unchanged.
  Settings owl = run.settings, fox = run.settings;
  // The settings of one child carry no list of profiles of their own.
  owl.profiles = fox.profiles = {};
  // Entries 1, 2 and 6, as slots counted from 0. For fox, the slots 4 and 6 are on.
  owl.entryShown = {false, true, true, false, false, false, true};
  owl.countingNumbers = {1, 10};
  owl.matchingNumbers = {0, 10};
  fox.entryShown = {false, false, false, false, true, false, true};
  fox.lorryNumbers = fox.matchingNumbers = {10, 19};
  EXPECT_TRUE(owl == profiles[0]);
  EXPECT_TRUE(fox == profiles[1]);
  // The school's lock holds for every child; nothing new to tell.
  EXPECT_EQ(run.report.problems, report.problems);

  // Not a list of animal:preset: one line, no start screen.
  Write(places.userFile, "profiles = owl\n");
  // One entry without a colon makes the whole value invalid: it is reported once as a value, not
  // entry by entry as above.
  EXPECT_EQ(places.userFile + ":1: profiles: 'owl' is not a list of animals and their presets (such as "
                              "owl:first-numbers, fox:teens); not changed\n",
            AllProblems(Choose(places, {})));
  fs::remove_all(folder);
}
