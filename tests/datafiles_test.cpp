// Where the program's files are found: the --data folder, the start folder
// when it holds help.txt, the installed folder, in that order; a file in none
// stops the program with a message naming every folder looked in, a bad one
// with the folder it was found in.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "shell/shell.h"
#include "test_support.h"
#include "toolkit/datafiles.h"
#include "toolkit/pictures.h"

namespace {

namespace fs = std::filesystem;

// Three folders of a scratch tree, each holding the files a case gives it.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    // A space in every folder's name: the messages give them as they are.
    root_ = fs::temp_directory_path() / ("molo data files " + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* folder : {"flag", "start", "installed", "empty"}) fs::create_directories(root_ / folder);
  }
  void TearDown() override {
    fs::current_path(before_);
    settings = Settings{};
    ResetProgramState();
    fs::remove_all(root_);
  }
  std::string Folder(const std::string& name) { return (root_ / name).string(); }
  void Put(const std::string& folder, const std::string& file) { std::ofstream(root_ / folder / file) << "x"; }

  fs::path before_, root_;
};

}  // namespace

TEST_F(DataFiles, SearchTakesTheFirstFolderThatHasTheFile) {
  struct Case {
    const char* name;
    bool flagGiven, flagHas, startHasHelp, startHas, installedHas;
    const char* foundIn;  // flag, start, installed, or "" for none
  };
  const Case kCases[] = {
      // Name ...................................... Flag:given has  Start:help has  Installed  Found in
      {"the flag's folder comes first",             true,  true,  true,  true,  true,  "flag"},
      {"then the start folder",                     true,  false, true,  true,  true,  "start"},
      {"then the installed folder",                 true,  false, true,  false, true,  "installed"},
      {"no flag: the start folder",                 false, false, true,  true,  true,  "start"},
      {"a start folder without help.txt is passed", false, false, false, true,  true,  "installed"},
      {"only the installed folder has it",          false, false, false, false, true,  "installed"},
      {"none has it",                               true,  false, false, true,  false, ""},
  };
  for (const Case& c : kCases) {
    for (const char* folder : {"flag", "start", "installed"}) {
      fs::remove_all(root_ / folder);
      fs::create_directories(root_ / folder);
    }
    if (c.flagHas) Put("flag", "vis10.bmp");
    if (c.startHasHelp) Put("start", "help.txt");
    if (c.startHas) Put("start", "vis10.bmp");
    if (c.installedHas) Put("installed", "vis10.bmp");
    std::vector<std::string> folders;
    std::string passedOver, path, folder;
    ChooseDataFolders(c.flagGiven ? Folder("flag") : "", Folder("start"), Folder("installed"), folders, passedOver);
    bool found = FindDataFile("vis10.bmp", folders, path, folder);
    EXPECT_EQ(*c.foundIn != '\0', found) << c.name;
    if (!found) continue;
    EXPECT_EQ(Folder(c.foundIn), folder) << c.name;
    EXPECT_EQ(Folder(c.foundIn) + "/vis10.bmp", path) << c.name;
  }
}

TEST_F(DataFiles, TheMessageForAMissingFileNamesEveryFolderLookedIn) {
  struct Case {
    bool flagGiven, startHasHelp, installedGiven;
    std::string message;
  };
  const std::string flag = Folder("flag"), start = Folder("start"), installed = Folder("installed");
  const Case kCases[] = {
      // Flag  Start:help  Installed  Message
      {true, true, true, "zes20.bmp (looked in " + flag + ", " + start + ", " + installed + ")"},
      {false, true, true, "zes20.bmp (looked in " + start + ", " + installed + ")"},
      {true, false, true, "zes20.bmp (looked in " + flag + ", " + installed + "; " + start + " holds no help.txt)"},
      {false, false, true, "zes20.bmp (looked in " + installed + "; " + start + " holds no help.txt)"},
      {false, false, false, "zes20.bmp (" + start + " holds no help.txt)"},
  };
  for (const Case& c : kCases) {
    fs::remove(root_ / "start" / "help.txt");
    if (c.startHasHelp) Put("start", "help.txt");
    std::vector<std::string> folders;
    std::string passedOver, path, folder;
    ChooseDataFolders(c.flagGiven ? flag : "", start, c.installedGiven ? installed : "", folders, passedOver);
    EXPECT_FALSE(FindDataFile("zes20.bmp", folders, path, folder));
    EXPECT_EQ(c.message, MissingFileText("zes20.bmp", folders, passedOver));
  }
  // A start folder without help.txt that is looked in anyway, as the --data
  // or the installed folder, is named once.
  for (const std::string& given : {start, start + "/"}) {
    std::vector<std::string> folders;
    std::string passedOver;
    ChooseDataFolders(given, start, installed, folders, passedOver);
    EXPECT_EQ("zes20.bmp (looked in " + start + ", " + installed + ")",
              MissingFileText("zes20.bmp", folders, passedOver));
    ChooseDataFolders("", start, given, folders, passedOver);
    EXPECT_EQ("zes20.bmp (looked in " + start + ")", MissingFileText("zes20.bmp", folders, passedOver));
  }
  // The desktop entry starts the game in the installed folder: it is named once.
  Put("installed", "help.txt");
  std::vector<std::string> folders;
  std::string passedOver;
  ChooseDataFolders("", installed, installed, folders, passedOver);
  EXPECT_EQ(std::vector<std::string>{installed}, folders);
  // So is it however it is written: with a trailing slash, or as the
  // program's folder with the step from there to the files.
  ChooseDataFolders(installed + "/", installed, start + "/../installed", folders, passedOver);
  EXPECT_EQ(std::vector<std::string>{installed}, folders);
}

TEST_F(DataFiles, ABadPictureIsNamedWithTheFolderItWasFoundIn) {
  Put("installed", "vis10.bmp");  // one byte: its header is cut short
  SetDataFolders({Folder("flag"), Folder("installed")}, "");
  std::array<std::uint8_t, kSmallPictureBufferSize> buffer{};
  try {
    LoadPicture("vis10.bmp", buffer);
    FAIL() << "a bad picture was taken";
  } catch (const headless::FatalError& error) {
    EXPECT_EQ("Bad file mode: vis10.bmp (in " + Folder("installed") + ")", error.message);
  }
}

TEST_F(DataFiles, StartedFromAnEmptyFolderTheGameUsesTheDataFolderGiven) {
  fs::current_path(root_ / "empty");
  headless::Reset();
  settings.dataFolder = DataDir();
  StartUp();
  EXPECT_EQ(std::vector<std::string>{DataDir()}, DataFolders());
  EXPECT_EQ(Folder("empty"), StartFolderPassedOver());
  // The menu's pictures come from there too.
  headless::QueueKey(kKeyEsc);
  int entries = 6;
  EXPECT_TRUE(RunScript([&] { ShowPictureMenu(entries); }));
  EXPECT_EQ(27, entries);

  // Without it the start-up stops before the screen opens, saying where it looked.
  headless::Reset();
  settings = Settings{};
  try {
    StartUp();
    FAIL() << "started without its files";
  } catch (const headless::FatalError& error) {
    EXPECT_EQ("File not found: help.txt (" + Folder("empty") + " holds no help.txt)", error.message);
  }
  EXPECT_FALSE(platform::DisplayIsOpen());
}

TEST_F(DataFiles, AFileThatIsNoFileStopsAtOnceNamingItAndWhy) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
    const char* reason;
  };
  const Case kCases[] = {
      // Name ................ What help.txt is                                         Reason
      {"a FIFO",               [](const fs::path& f) { mkfifo(f.c_str(), 0600); },        "not a regular file"},
      {"a link to /dev/zero",  [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
      {"a folder",             [](const fs::path& f) { fs::create_directory(f); },        "not a regular file"},
      {"a symlink loop",       [](const fs::path& f) { fs::create_symlink(f, f); },       "too many symbolic links"},
      {"unreadable",
       [](const fs::path& f) {
         std::ofstream(f) << "x";
         fs::permissions(f, fs::perms::none);
       },
       "permission denied"},
  };
  for (const Case& c : kCases) {
    // The superuser may read anything.
    if (std::string(c.reason) == "permission denied" && geteuid() == 0) continue;
    fs::path file = root_ / "flag" / "help.txt";
    fs::remove_all(file);
    c.make(file);
    SetDataFolders({Folder("flag"), DataDir()}, "");
    auto start = std::chrono::steady_clock::now();
    try {
      LoadHelpText();
      ADD_FAILURE() << c.name << ": taken as a help text";
    } catch (const headless::FatalError& error) {
      EXPECT_EQ("Bad file mode: help.txt (in " + Folder("flag") + "): " + c.reason, error.message) << c.name;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
    fs::remove_all(file);
  }
  // So does a picture, in any folder looked in.
  mkfifo((root_ / "installed" / "vis10.bmp").c_str(), 0600);
  SetDataFolders({Folder("flag"), Folder("installed")}, "");
  std::array<std::uint8_t, kSmallPictureBufferSize> buffer{};
  try {
    LoadPicture("vis10.bmp", buffer);
    FAIL() << "a FIFO was taken as a picture";
  } catch (const headless::FatalError& error) {
    EXPECT_EQ("Bad file mode: vis10.bmp (in " + Folder("installed") + "): not a regular file", error.message);
  }
}

// With the data setting locked by the school, a help.txt in the folder the
// game is started in does not take the school's folder's place; where there
// is no other folder to look in (the browser), the start folder still counts.
TEST_F(DataFiles, ALockedDataFolderKeepsOutTheStartFolder) {
  Put("start", "help.txt");
  fs::current_path(root_ / "start");
  struct Case {
    std::string data;
    bool locked;
    std::vector<std::string> folders;
  };
  const Case kCases[] = {
      // --data  Locked  Folders looked in
      {Folder("flag"), false, {Folder("flag"), Folder("start")}},
      {Folder("flag"), true, {Folder("flag")}},
      {"", true, {Folder("start")}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> folders;
    std::string passedOver;
    ChooseFolders(c.data, c.locked, folders, passedOver);
    EXPECT_EQ(c.folders, folders) << c.data << (c.locked ? ", locked" : "");
    EXPECT_EQ("", passedOver);
  }
}
