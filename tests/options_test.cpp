// The command line: each option, combinations, and bad command lines with the
// one line that says what was wrong; the --data folder checked and made absolute.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "language/languages.h"
#include "settings/command_line.h"

namespace {

// A command line and what it changes from the defaults.
struct Case {
  // The arguments alone, with no program name, already split into words: {"--lang", "nl"} is two
  // words, while "--data=some folder" is one, its space included.
  std::vector<std::string> words;
  // A plain function pointer, so the lambdas in the table can't capture anything. It edits an
  // Options that holds the defaults; a row therefore names just the fields that differ.
  void (*expect)(Options&);
};

}  // namespace

// Each row builds the expected Options by editing the defaults, parses its words into a second
// Options and compares the two.
TEST(Options, EachOptionAndCombinations) {
  // Parsing keeps text as typed: "NL" stays in capitals and "some folder" stays relative. Turning
  // a folder into an absolute path is left to CheckOptions, tested at the end.
  const Case kCases[] = {
      // Words ............................................ Changes from the defaults
      {{}, [](Options&) {}},
      {{"-h"}, [](Options& o) { o.help = true; }},
      {{"--help"}, [](Options& o) { o.help = true; }},
      {{"--version"}, [](Options& o) { o.version = true; }},
      {{"-w"}, [](Options& o) { o.settings.screen = kScreenWindow; }},
      {{"--window"}, [](Options& o) { o.settings.screen = kScreenWindow; }},
      {{"-f"}, [](Options& o) { o.settings.screen = kScreenFull; }},
      {{"--fullscreen"}, [](Options& o) { o.settings.screen = kScreenFull; }},
      {{"--data", "/srv/molo"}, [](Options& o) { o.settings.dataFolder = "/srv/molo"; }},
      {{"--data=some folder"}, [](Options& o) { o.settings.dataFolder = "some folder"; }},
      {{"--kiosk"}, [](Options& o) { o.settings.kiosk = true; }},
      {{"--lang", "nl"}, [](Options& o) { o.settings.language = "nl"; }},
      {{"--lang=es"}, [](Options& o) { o.settings.language = "es"; }},
      {{"--lang", "NL"}, [](Options& o) { o.settings.language = "NL"; }},
      {{"--no-voice"}, [](Options& o) { o.settings.voice = false; }},
      // The last of -w and -f counts; short options cluster.
      {{"-w", "-f"}, [](Options& o) { o.settings.screen = kScreenFull; }},
      {{"-fw"}, [](Options& o) { o.settings.screen = kScreenWindow; }},
      // Unambiguous abbreviations, as getopt_long allows.
      {{"--kio", "--win"}, [](Options& o) { o.settings.kiosk = true, o.settings.screen = kScreenWindow; }},
      {{"--kiosk", "-w", "--data", "d", "--lang", "de", "--no-voice"},
       // The strings are moved in: g++ 12 at -O2 warns falsely (-Wrestrict)
       // about assigning these short literals.
       [](Options& o) {
         // Five options on one line set five different fields, so a parse that stopped early or
         // let one option undo another would show up here.
         o.settings.kiosk = true, o.settings.screen = kScreenWindow, o.settings.voice = false;
         o.settings.dataFolder = std::string("d");
         o.settings.language = std::string("de");
       }},
      {{"--help", "--version"}, [](Options& o) { o.help = o.version = true; }},
      // Given twice, the last counts (strings moved in, as above).
      {{"--data", "a", "--data=b"}, [](Options& o) { o.settings.dataFolder = std::string("b"); }},
      {{"--lang=nl", "--lang", "fr"}, [](Options& o) { o.settings.language = std::string("fr"); }},
      // Any setting by its key; the same setting by option and key, last wins.
      {{"--set", "entries=1,2,6"}, [](Options& o) { o.settings.entryShown = {false, true, true, false, false, false, true}; }},
      {{"--no-voice", "--set", "voice=yes"}, [](Options&) {}},
      {{"--set", "language=nl", "--lang=de"}, [](Options& o) { o.settings.language = std::string("de"); }},
      // A word that starts with a dash after --data is its folder.
      {{"--data", "-w"}, [](Options& o) { o.settings.dataFolder = "-w"; }},
      // Playing without a mouse.
      {{"--scan"}, [](Options& o) { o.settings.scan = kScanAuto; }},
      {{"--scan=step"}, [](Options& o) { o.settings.scan = kScanStep; }},
      {{"--scan", "--scan-time", "3"}, [](Options& o) { o.settings.scan = kScanAuto, o.settings.scanTime = 3.0; }},
      {{"--scan-time=0.5"}, [](Options& o) { o.settings.scanTime = 0.5; }},
      {{"--scan-time=10"}, [](Options& o) { o.settings.scanTime = 10.0; }},
      {{"--scan-accept", "0.3", "--scan-delay=1"}, [](Options& o) { o.settings.scanAccept = 0.3, o.settings.scanDelay = 1.0; }},
      {{"--scan-accept=2", "--scan-delay=0"}, [](Options& o) { o.settings.scanAccept = 2.0, o.settings.scanDelay = 0.0; }},
      {{"--scan-tick=on"}, [](Options& o) { o.settings.scanTick = kTickOn; }},
      {{"--scan-tick", "off"}, [](Options& o) { o.settings.scanTick = kTickOff; }},
      // Switch 1's keys, a comma, switch 2's; a letter in both cases.
      {{"--scan-keys", "f, j enter"}, [](Options& o) { o.settings.scanKeys = {{{'f', 'F'}, {'j', 'J', '\r'}}}; }},
      {{"--scan-keys=Space"}, [](Options& o) { o.settings.scanKeys = {{{' '}, {}}}; }},
      {{"--scan-keys=F5,pagedown"}, [](Options& o) { o.settings.scanKeys = {{{'?' * 256}, {'Q' * 256}}}; }},
      {{"--symbols", "--big-pointer"}, [](Options& o) { o.settings.symbols = o.settings.bigPointer = true; }},
      {{"--flash=border"}, [](Options& o) { o.settings.flash = kFlashBorder; }},
      {{"--digits=western"}, [](Options& o) { o.settings.digits = kDigitsWestern; }},
      {{"--flash", "off"}, [](Options& o) { o.settings.flash = kFlashOff; }},
  };
  for (const Case& c : kCases) {
    // Used for failure messages alone. Every word gets a space in front, so the row without words
    // prints as nothing.
    std::string joined;
    for (const std::string& word : c.words) joined += " " + word;
    Options expected;
    // Applied to fresh defaults, so a field the row doesn't mention must come out of the parse at
    // its default too.
    c.expect(expected);
    Options options;
    options.settings.kiosk = true;  // left over from before: the parse starts from the defaults
    // Filled beforehand so that the comparison with "" below proves that a good parse empties the
    // message instead of leaving it untouched.
    std::string problem = "left over";
    // ASSERT ends the whole test at the first row that is refused, since comparing fields after a
    // failed parse would tell nothing. The EXPECTs after it let the remaining rows run.
    ASSERT_TRUE(ParseOptions(c.words, options, problem)) << joined << ": " << problem;
    EXPECT_EQ("", problem) << joined;
    // The flags help and version stand in Options itself, outside settings, so the comparison of
    // whole settings at the end of the loop doesn't cover them.
    EXPECT_EQ(expected.help, options.help) << joined;
    EXPECT_EQ(expected.version, options.version) << joined;
    // Settings compared one by one print both values when they differ, which the comparison of the
    // whole can't do.
    EXPECT_EQ(expected.settings.screen, options.settings.screen) << joined;
    EXPECT_EQ(expected.settings.dataFolder, options.settings.dataFolder) << joined;
    EXPECT_EQ(expected.settings.kiosk, options.settings.kiosk) << joined;
    EXPECT_EQ(expected.settings.language, options.settings.language) << joined;
    EXPECT_EQ(expected.settings.voice, options.settings.voice) << joined;
    EXPECT_EQ(expected.settings.scan, options.settings.scan) << joined;
    // Compared exactly, without a tolerance. The times in the table, 0.5, 3 and 10, have exact
    // binary forms, so no rounding can upset this.
    EXPECT_EQ(expected.settings.scanTime, options.settings.scanTime) << joined;
    EXPECT_EQ(expected.settings.symbols, options.settings.symbols) << joined;
    EXPECT_EQ(expected.settings.flash, options.settings.flash) << joined;
    EXPECT_EQ(expected.settings.bigPointer, options.settings.bigPointer) << joined;
    // Covers settings that have no line of their own above, such as scanKeys, scanTick,
    // scanAccept, digits and entryShown, as far as the settings' operator== compares them. A
    // failure here alone points to one of those.
    EXPECT_TRUE(expected.settings == options.settings) << joined;
  }
}

// Each row must be refused with exactly the given text, so rewording a message means changing its
// row as well.
TEST(Options, BadCommandLinesSayWhatWasWrong) {
  struct Bad {
    std::vector<std::string> words;
    // The complete message, without a newline. For languages it is built with
    // UnknownLanguageMessage, so this table needn't repeat that wording.
    std::string problem;
  };
  // The number rows sit just outside the limits: 0.4 and 10.5 fail here, while 0.5 and 10 pass in
  // the table of good lines. In a cluster only the bad letter is named: "-wx" takes w, then
  // complains of '-x'. After "--" even "-w" counts as an argument.
  const Bad kBad[] = {
      // Words ...................... Problem
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frob=1"}, "unknown option '--frob'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-wx"}, "unknown option '-x'"},
      {{"--kiosk", "-q"}, "unknown option '-q'"},
      {{"--data"}, "option '--data' needs a folder"},
      {{"--data="}, "option '--data' needs a folder"},
      {{"--data", ""}, "option '--data' needs a folder"},
      {{"--lang"}, "option '--lang' needs a language code"},
      {{"--lang", "xx"}, UnknownLanguageMessage("xx")},
      {{"--lang=sr@latin"}, UnknownLanguageMessage("sr@latin")},
      {{"--lang="}, "option '--lang' needs a language code"},
      {{"--kiosk=yes"}, "option '--kiosk' takes no value"},
      {{"--help=me"}, "option '--help' takes no value"},
      {{"--window=1"}, "option '--window' takes no value"},
      // An abbreviation is named in full.
      {{"--da"}, "option '--data' needs a folder"},
      {{"--la="}, "option '--lang' needs a language code"},
      {{"--kio=yes"}, "option '--kiosk' takes no value"},
      {{"play"}, "unexpected argument 'play'"},
      {{"-w", "play", "-f"}, "unexpected argument 'play'"},
      {{"--", "-w"}, "unexpected argument '-w'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--scan=2"}, "unknown scan '2' (known: off, on or 1 for one switch, step for two)"},
      {{"--scan-time", "0.4"}, "scan time '0.4' is not a number of seconds from 0.5 to 10"},
      {{"--scan-time=10.5"}, "scan time '10.5' is not a number of seconds from 0.5 to 10"},
      {{"--scan-time=2s"}, "scan time '2s' is not a number of seconds from 0.5 to 10"},
      {{"--scan-time"}, "option '--scan-time' needs a number of seconds from 0.5 to 10"},
      {{"--scan-accept=2.5"}, "scan accept '2.5' is not a number of seconds from 0 to 2"},
      {{"--scan-accept=-1"}, "scan accept '-1' is not a number of seconds from 0 to 2"},
      {{"--scan-delay", "4"}, "scan delay '4' is not a number of seconds from 0 to 3"},
      {{"--scan-tick=loud"}, "unknown scan tick 'loud' (known: auto, on, off)"},
      {{"--scan-keys=space,f1"},
       "unknown key 'f1' in scan keys (known: space, enter, tab, backspace, a-z, 0-9, f2-f10, up, down, left, "
       "right, home, end, pageup, pagedown, insert, delete)"},
      {{"--scan-keys=a,b,c"},
       "scan keys 'a,b,c' are not the keys of switch 1 and, after a comma, of switch 2 (such as space 1, enter 2; "
       "keys: space, enter, tab, backspace, a-z, 0-9, f2-f10, up, down, left, right, home, end, pageup, pagedown, "
       "insert, delete)"},
      {{"--flash=half"}, "unknown flash 'half' (known: full, border, off)"},
      {{"--flash"}, "option '--flash' needs full, border or off"},
      {{"--digits=roman"}, "unknown digits 'roman' (known: native, western)"},
      {{"--symbols=yes"}, "option '--symbols' takes no value"},
      // Settings by their keys: the key must be one, and its value good.
      {{"--set"}, "option '--set' needs a setting (KEY=VALUE)"},
      {{"--set", "entries"}, "option '--set' needs a setting (KEY=VALUE), not 'entries'"},
      {{"--set", "=1"}, "option '--set' needs a setting (KEY=VALUE), not '=1'"},
      {{"--set", "colours=5"}, "--set: unknown key 'colours' (molo --help lists the keys)"},
      {{"--set", "kiosc=yes"}, "--set: unknown key 'kiosc' (did you mean kiosk?)"},
      {{"--set", "entries=1,9"},
       "--set entries: '1,9' is not a list of numbers from 1 to 6 (such as 1,2,6)"},
      {{"--set=counting.numbers=0-5"},
       "--set counting.numbers: '0-5' is not a range of numbers within 1-15 (such as 1-10)"},
      {{"--config"}, "option '--config' needs a file"},
      {{"--check-config="}, "option '--check-config' needs a file"},
      {{"--show-config=yes"}, "option '--show-config' takes no value"},
  };
  for (const Bad& c : kBad) {
    std::string joined;
    for (const std::string& word : c.words) joined += " " + word;
    // New for every row. What a refused line leaves in it is not checked, so callers can't count
    // on its contents after a failure.
    Options options;
    std::string problem;
    // EXPECT, not ASSERT, so one wrong row doesn't hide the rows after it.
    EXPECT_FALSE(ParseOptions(c.words, options, problem)) << joined;
    EXPECT_EQ(c.problem, problem) << joined;
  }
  // The scan starts afresh every time: a good line after a bad one is good.
  Options options;
  std::string problem;
  // getopt_long keeps its place in variables shared by the whole process. A place left over from
  // the last bad row could skip this one word and still report success, which is why the kiosk
  // setting is checked as well as the result.
  EXPECT_TRUE(ParseOptions({"--kiosk"}, options, problem)) << problem;
  EXPECT_TRUE(options.settings.kiosk);
}

// Looks for each piece of text anywhere in the usage, so the order and the explanations may change
// freely.
TEST(Options, UsageNamesEveryOptionAndTheVersionIsOneLine) {
  const std::string usage = UsageText();
  // Kept by hand: a new option is checked once it is added here. The entries include the short
  // form and the argument's name, so those are pinned too.
  for (const char* option : {"-w, --window", "-f, --fullscreen", "--data DIR", "--kiosk", "--lang CODE",
                             "--no-voice", "--scan[=step]", "--scan-time SECONDS", "--symbols",
                             "--flash=full|border|off", "--big-pointer", "--scan-accept SECONDS", "--scan-delay SECONDS",
                             "--scan-tick=auto|on|off", "--scan-keys KEYS", "-h, --help", "--version"})
    EXPECT_NE(std::string::npos, usage.find(option)) << option;
  // Position 0 means that the usage starts with this line, not merely that it contains it.
  EXPECT_EQ(0u, usage.find("Usage: molo [OPTION]...\n"));
  // The exact text with its one newline, so a new version number has to be changed here as well.
  EXPECT_EQ("molo 1.0\n", VersionText());
}

// Works on real folders below the system's temporary one, and makes that scratch folder the
// current one so that relative names have a known base.
TEST(Options, TheDataFolderMustBeAFolderAndIsMadeAbsolute) {
  // The current folder belongs to the whole process; without putting it back, later tests would
  // resolve their relative paths in the scratch folder.
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "molo-options-test";
  // Clears what a run that broke off may have left, such as a folder that should be missing. When
  // there is nothing to remove this does nothing.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "pictures");
  std::filesystem::create_directories(scratch / "my pictures");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // checks look at it.
  std::ofstream(scratch / "a-file") << "x";
  // Has to follow the creation of the folders, since changing to a folder that doesn't exist
  // throws.
  std::filesystem::current_path(scratch);
  struct Check {
    const char* given;
    bool good;
    // Which of the two it holds depends on good. A problem quotes the folder as it was given, not
    // its absolute form.
    std::string folder;  // what it becomes, or the problem
  };
  // A good folder comes out absolute and tidied: "pictures/" loses its slash, and
  // "./pictures/../pictures" becomes the scratch folder's "pictures". An empty name is good and
  // stays empty.
  const Check kChecks[] = {
      // Given .......... Good   Becomes / problem
      {"pictures", true, (scratch / "pictures").string()},
      {"pictures/", true, (scratch / "pictures").string()},
      {"./pictures/../pictures", true, (scratch / "pictures").string()},
      {"my pictures/", true, (scratch / "my pictures").string()},
      {"my pictures/../missing", false, "not a folder: 'my pictures/../missing' (given with --data)"},
      {"", true, ""},
      {"missing", false, "not a folder: 'missing' (given with --data)"},
      {"a-file", false, "not a folder: 'a-file' (given with --data)"},
  };
  for (const Check& c : kChecks) {
    Options options;
    // Set directly, without ParseOptions, which refuses an empty --data; so the row with "" can be
    // tried here.
    options.settings.dataFolder = c.given;
    std::string problem;
    // CheckOptions changes the settings it is given: on success the absolute path replaces the
    // name in dataFolder.
    EXPECT_EQ(c.good, CheckOptions(options.settings, problem)) << c.given;
    // Chooses by the expected result, not the actual one, so a row that goes the wrong way fails
    // here as well and shows the text it got.
    EXPECT_EQ(c.folder, c.good ? options.settings.dataFolder : problem) << c.given;
  }
  // Step out before deleting: with the current folder gone, a later current_path() would fail. The
  // checks above are EXPECTs, so a failing row still reaches this cleanup.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(scratch);
}
