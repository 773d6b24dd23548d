// The table of settings (see settings.h): each row and the readers that
// check and take its values (made of the pieces of values.h).
#include "settings/settings.h"

#include <algorithm>
#include <cctype>

#include "language/languages.h"
#include "platform/text.h"
#include "settings/values.h"
#include "toolkit/printable.h"

namespace {

// --- Readers -------------------------------------------------------------------

bool ReadEntries(const std::string& value, Settings& settings, std::string& problem) {
  // ReadNumberList gets only a bare pointer to the array's data and the count 6, so entryShown
  // must have room for what it writes with that count; the two have to change together.
  return ReadNumberList(value, 6, settings.entryShown.data(), problem);
}

bool ReadStars(const std::string& value, Settings& settings, std::string& problem) {
  // The 3 is the number of levels, the same bound as ReadStartLevel and the per-level loop in
  // ReadBalls use.
  return ReadNumberList(value, 3, settings.levelOffered.data(), problem);
}

bool ReadStartLevel(const std::string& value, Settings& settings, std::string& problem) {
  return ReadWholeNumber(value, 1, 3, settings.startLevel, problem);
}

// A range "low-high" (or one number) within what an activity can show, from
// lowest to highest at its levels, into the field of Settings given.
template <NumberRange Settings::*field, int lowest, int highest>
bool ReadRange(const std::string& value, Settings& settings, std::string& problem) {
  // Only the first dash splits the value. With no dash this is npos, and substr(0, npos) below
  // then takes the whole value as one number.
  const std::size_t dash = value.find('-');
  NumberRange range = {0, 0};
  // Takes the messages of ReadWholeNumber, which are dropped: a message about one half would not
  // tell the user the form of a whole range, so one is written below for every failure.
  std::string ignored;
  bool good = ReadWholeNumber(value.substr(0, dash), lowest, highest, range.low, ignored);
  // One number alone is a range of one: "5" gives 5-5. With a dash the next line puts the second
  // number in place of this copy.
  range.high = range.low;
  if (good && dash != std::string::npos) good = ReadWholeNumber(value.substr(dash + 1), lowest, highest, range.high, ignored);
  // Both halves can be good numbers and still be refused: "8-3" passes each reading but runs
  // backwards.
  if (!good || range.low > range.high) {
    // The example in the message is ten numbers long, such as 1-10 for 1-15 or 0-9 for 0-19. That
    // fits each use in the table; a setting with fewer than ten numbers to choose from would need
    // another example.
    problem = Quoted(value) + " is not a range of numbers within " + std::to_string(lowest) + "-" +
              std::to_string(highest) + " (such as " + std::to_string(lowest) + "-" + std::to_string(lowest + 9) + ")";
    return false;
  }
  // Stored only once both ends are checked, so a refused value leaves the field as it was.
  settings.*field = range;
  return true;
}

// One number of balls for every level, or one per level ("4,7,10").
bool ReadBalls(const std::string& value, Settings& settings, std::string& problem) {
  const std::vector<std::string> parts = Split(value, ',');
  // Indexed by the level itself, 1 to 3, so place 0 is unused and stays 0.
  std::array<int, 4> balls{};
  // Two or four numbers are refused here, before the loop, as it would not be clear which level
  // they belong to.
  bool good = parts.size() == 1 || parts.size() == 3;
  for (int level = 1; good && level <= 3; ++level) {
    std::string ignored;
    // One number serves each level, so "5" gives 5, 5, 5; three go in order, so "4,7,10" gives 4
    // at level 1, 7 at level 2 and 10 at level 3. The loop ends at the first bad number.
    good = ReadWholeNumber(parts[parts.size() == 1 ? 0 : level - 1], 1, 10, balls[level], ignored);
  }
  if (!good) {
    problem = Quoted(value) + " is neither a number of balls from 1 to 10 nor one for each level (such as 4,7,10)";
    return false;
  }
  settings.balldropBalls = balls;
  return true;
}

// Off is kept as 0 seconds, which cannot be mistaken for a waiting time because the numbers
// accepted start at 10.
bool ReadIdleReturn(const std::string& value, Settings& settings, std::string& problem) {
  if (Lower(Trimmed(value)) == "off") {
    settings.idleReturn = 0;
    return true;
  }
  if (ReadWholeNumber(value, 10, 3600, settings.idleReturn, problem)) return true;
  // Replaces the message ReadWholeNumber left, which could not know that "off" is a choice too.
  problem = Quoted(value) + " is neither off nor a number of seconds from 10 to 3600";
  return false;
}

bool ReadScreen(const std::string& value, Settings& settings, std::string& problem) {
  // The name is compared in lower case, so "Window" is taken as well. The options --window and
  // --fullscreen hand in the same words through the sets field of their rows, so a word changed
  // here must change there too.
  if (ReadNamed(Lower(value), {{"usual", kScreenAsUsual}, {"window", kScreenWindow}, {"fullscreen", kScreenFull}},
                settings.screen))
    return true;
  problem = "unknown screen " + Quoted(value) + " (known: usual, window, fullscreen)";
  return false;
}

// Takes any text and never refuses, so the problem parameter has no name. The value is kept
// exactly as written, without lower case or trimming, since either could make it another path.
bool ReadDataFolder(const std::string& value, Settings& settings, std::string&) {
  settings.dataFolder = value;
  return true;
}

bool ReadKiosk(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.kiosk, problem);
}

bool ReadLanguage(const std::string& value, Settings& settings, std::string& problem) {
  // "auto": the user's own languages, as when nothing is set.
  if (Lower(value) == "auto") {
    // An empty language is how the settings say "auto", so this also undoes a language that was
    // set before in the same Settings.
    settings.language.clear();
    return true;
  }
  // Checked before it is stored, so an unknown code leaves the language chosen earlier in place.
  if (!IsKnownLanguage(value)) {
    problem = UnknownLanguageMessage(value);
    return false;
  }
  settings.language = value;
  return true;
}

// The row of this setting has "on" as its default and "off" as what --no-voice sets, so ReadYesNo
// has to know those words besides yes and no.
bool ReadVoice(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.voice, problem);
}

bool ReadScan(const std::string& value, Settings& settings, std::string& problem) {
  // Several words lead to one mode: "on", "yes" and "1" all give kScanAuto. A bare --scan arrives
  // here as "on", from the sets field of its row, and --scan=step as "step".
  if (ReadNamed(Lower(value),
                {{"off", kScanOff}, {"no", kScanOff}, {"0", kScanOff}, {"on", kScanAuto}, {"yes", kScanAuto},
                 {"1", kScanAuto}, {"step", kScanStep}},
                settings.scan))
    return true;
  problem = "unknown scan " + Quoted(value) + " (known: off, on or 1 for one switch, step for two)";
  return false;
}

bool ReadScanTime(const std::string& value, Settings& settings, std::string& problem) {
  // The limits stand here twice, as constants for the check and as text for the message, and once
  // more in the row's needs and help. A change to one must be made in all of them.
  return ReadSeconds(value, kScanTimeMin, kScanTimeMax, "scan time", "0.5 to 10", settings.scanTime, problem);
}

// Unlike the scan time, 0 is allowed here: a press then counts as the switch goes down, with no
// holding.
bool ReadScanAccept(const std::string& value, Settings& settings, std::string& problem) {
  return ReadSeconds(value, 0, kScanAcceptMax, "scan accept", "0 to 2", settings.scanAccept, problem);
}

bool ReadScanDelay(const std::string& value, Settings& settings, std::string& problem) {
  return ReadSeconds(value, 0, kScanDelayMax, "scan delay", "0 to 3", settings.scanDelay, problem);
}

bool ReadScanTick(const std::string& value, Settings& settings, std::string& problem) {
  // "auto" is kept as a value of its own and not settled here, because it depends on the voice,
  // which another row or a later layer may still change.
  if (ReadNamed(Lower(Trimmed(value)),
                {{"auto", kTickAuto}, {"on", kTickOn}, {"yes", kTickOn}, {"1", kTickOn}, {"off", kTickOff},
                 {"no", kTickOff}, {"0", kTickOff}},
                settings.scanTick))
    return true;
  problem = "unknown scan tick " + Quoted(value) + " (known: auto, on, off)";
  return false;
}

// Whether scan-keys takes a named key, by its name in lower case: Esc,
// Shift+Tab and F1 keep their own meanings.
bool IsSwitchKeyName(const NamedKey& named) {
  return named.key != kKeyEsc && named.key != kKeyShiftTab && named.key != kKeyF1;
}

// Adds the keys a key name stands for (a letter in both cases) to a
// switch's; false for an unknown name or a switch that has no room.
bool AddKeysOfName(const std::string& name, std::array<int, kKeysPerSwitch>& keys, int& count) {
  // 0 marks a place with no key. A letter fills both places, a digit or a named key only the
  // first.
  int numbers[2] = {0, 0};
  // The casts to unsigned char are needed: the character functions are undefined for negative
  // values, which a char of a UTF-8 name can have.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    // "a" gives 97 and 65, so a letter takes two of the switch's places; "1" gives 49 alone, as
    // tolower leaves digits unchanged.
    numbers[0] = std::tolower(static_cast<unsigned char>(name[0]));
    if (std::isalpha(static_cast<unsigned char>(name[0]))) numbers[1] = std::toupper(static_cast<unsigned char>(name[0]));
  }
  // The name has already been put in lower case by ReadScanKeys, so the table's names are too
  // before they are compared. A key that IsSwitchKeyName turns down leaves numbers[0] at 0 and so
  // ends up as an unknown name.
  for (const NamedKey& named : kNamedKeys)
    if (name == Lower(named.name) && IsSwitchKeyName(named)) numbers[0] = KeyNumber(named.key);
  for (int number : numbers) {
    if (number == 0) continue;
    // Tested before each write, which keeps the index within the array. A letter may have had its
    // small form added before its capital finds no room; that does no harm, as the caller then
    // drops the whole set.
    if (count >= kKeysPerSwitch) return false;
    keys[static_cast<std::size_t>(count++)] = number;
  }
  // Still 0 only when the name was neither a single letter or digit nor a named key that is
  // allowed.
  return numbers[0] != 0;
}

// The keys of switch 1, then after a comma those of switch 2, each a list
// of key names with blanks between: "space 1, enter 2".
bool ReadScanKeys(const std::string& value, Settings& settings, std::string& problem) {
  const std::vector<std::string> parts = Split(Lower(value), ',');
  // Filled apart from the settings and stored at the end, so a bad name in the second list does
  // not leave the first one half changed. Places that get no key stay 0.
  SwitchKeys keys{};
  constexpr const char* kKnown = "space, enter, tab, backspace, a-z, 0-9, f2-f10, up, down, left, right, home, end, "
                                 "pageup, pagedown, insert, delete";
  // Switch 1 must have a key, while switch 2 may have none: "space" alone is accepted. Refusing
  // more than two parts also keeps the index into keys below at 0 or 1.
  if (parts.size() > 2 || Trimmed(parts[0]).empty()) {
    problem = "scan keys " + Quoted(value) + " are not the keys of switch 1 and, after a comma, of switch 2 "
              "(such as space 1, enter 2; keys: " + kKnown + ")";
    return false;
  }
  for (std::size_t which = 0; which < parts.size(); ++which) {
    std::size_t at = 0;
    // Starts again for each switch, since each has its own kKeysPerSwitch places.
    int count = 0;
    const std::string& part = parts[which];
    // Skips the blanks before the next name, so several in a row, or one after the comma, make no
    // empty name. At the end of the part nothing is found and the loop stops.
    while ((at = part.find_first_not_of(" \t", at)) != std::string::npos) {
      // The last name has no blank after it; min turns the npos of that search into the length of
      // the part, which is also where the next search starts.
      const std::size_t end = std::min(part.find_first_of(" \t", at), part.size());
      const std::string name = part.substr(at, end - at);
      at = end;
      if (!AddKeysOfName(name, keys[which], count)) {
        problem = "unknown key " + Quoted(name) + " in scan keys (known: " + kKnown + ")";
        return false;
      }
    }
  }
  settings.scanKeys = keys;
  return true;
}

bool ReadSymbols(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.symbols, problem);
}

// The three words are the only ones known: unlike scan and scan-tick, this setting takes no yes,
// no, 1 or 0.
bool ReadFlash(const std::string& value, Settings& settings, std::string& problem) {
  if (ReadNamed(Lower(value), {{"full", kFlashFull}, {"border", kFlashBorder}, {"off", kFlashOff}}, settings.flash))
    return true;
  problem = "unknown flash " + Quoted(value) + " (known: full, border, off)";
  return false;
}

bool ReadDigits(const std::string& value, Settings& settings, std::string& problem) {
  if (ReadNamed(Lower(value), {{"native", kDigitsNative}, {"western", kDigitsWestern}}, settings.digits)) return true;
  problem = "unknown digits " + Quoted(value) + " (known: native, western)";
  return false;
}

bool ReadBigPointer(const std::string& value, Settings& settings, std::string& problem) {
  return ReadYesNo(value, settings.bigPointer, problem);
}

// A list of animal:preset, "owl:first-numbers, fox:teens"; the animals and
// the presets are looked up once every layer is read.
bool ReadProfiles(const std::string& value, Settings& settings, std::string& problem) {
  std::vector<Profile> profiles;
  // An empty value or "none" skips the loop and stores an empty list, so it clears profiles set
  // earlier.
  if (!Trimmed(value).empty() && Lower(Trimmed(value)) != "none")
    for (const std::string& part : Split(value, ',')) {
      const std::size_t colon = part.find(':');
      const std::string animal = Lower(Trimmed(part.substr(0, colon)));
      // An entry with no colon gets an empty preset and is refused below. The test is needed
      // because npos + 1 wraps round to 0, and the animal's name would be taken for its preset.
      const std::string preset = colon == std::string::npos ? "" : Lower(Trimmed(part.substr(colon + 1)));
      // The entry is split at its first colon, so a second one lands in the preset:
      // "owl:teens:calm" gives "teens:calm" and is refused.
      if (animal.empty() || preset.empty() || preset.find(':') != std::string::npos) {
        problem = Quoted(value) + " is not a list of animals and their presets (such as " +
                  "owl:first-numbers, fox:teens)";
        return false;
      }
      profiles.push_back({animal, preset});
    }
  // Replaces the whole list and does not add to it; one bad entry above means that none of the
  // value is used.
  settings.profiles = profiles;
  return true;
}

// --- The table -------------------------------------------------------------------

// A row gives only what its setting or option has; the rest stays empty.
const std::vector<SettingRow> kRows = {
    {.key = "screen", .option = "window", .shortOption = 'w', .sets = "window", .defaultValue = "usual",
     .read = ReadScreen, .help = "start in a window"},
    {.key = "screen", .option = "fullscreen", .shortOption = 'f', .sets = "fullscreen",
     .help = "start full screen (the default)"},
    {.key = "data", .option = "data", .argument = "DIR", .needs = "a folder", .defaultValue = "",
     .read = ReadDataFolder, .help = "look for the help text and the pictures in DIR first"},
    {.key = "kiosk", .option = "kiosk", .sets = "yes", .parameter = "kiosk", .defaultValue = "no", .read = ReadKiosk,
     .help = "classroom mode: the child cannot leave the game;\nCtrl+Alt+Q leaves it"},
    {.key = "language", .option = "lang", .argument = "CODE", .needs = "a language code", .parameter = "lang",
     .defaultValue = "auto", .read = ReadLanguage,
     .help = "the game's language (a region too: pt_BR, pt-BR), one of\n{languages}"},
    {.key = "voice", .option = "no-voice", .sets = "off", .parameter = "voice", .defaultValue = "on",
     .read = ReadVoice, .help = "start with the voice off"},
    {.key = "scan", .option = "scan", .argument = "step", .needs = "on, off or step", .sets = "on",
     .parameter = "scan", .defaultValue = "off", .read = ReadScan,
     .help = "switch scanning, a switch (Space) chooses;\n=step: Space moves, Enter chooses", .valueOptional = true},
    {.key = "scan-time", .option = "scan-time", .argument = "SECONDS", .needs = "a number of seconds from 0.5 to 10",
     .parameter = "scan-time", .defaultValue = "2", .read = ReadScanTime,
     .help = "scan step, 0.5 to 10 (2 by default)"},
    {.key = "scan-accept", .option = "scan-accept", .argument = "SECONDS",
     .needs = "a number of seconds from 0 to 2", .parameter = "scan-accept", .defaultValue = "0",
     .read = ReadScanAccept, .help = "how long a switch must be held to count,\n0 to 2 (0: as it goes down)"},
    {.key = "scan-delay", .option = "scan-delay", .argument = "SECONDS", .needs = "a number of seconds from 0 to 3",
     .parameter = "scan-delay", .defaultValue = "0.5", .read = ReadScanDelay,
     .help = "presses dropped this long after one that counted\nand its signal, 0 to 3 (0.5 by default)"},
    {.key = "scan-tick", .option = "scan-tick", .argument = "auto|on|off", .needs = "auto, on or off",
     .parameter = "scan-tick", .defaultValue = "auto", .read = ReadScanTick,
     .help = "a soft tick on each scan step (auto: while\nthe voice is off)"},
    {.key = "scan-keys", .option = "scan-keys", .argument = "KEYS", .needs = "the keys of the switches",
     .parameter = "scan-keys", .defaultValue = "space 1, enter 2", .read = ReadScanKeys,
     .help = "the keys of switch 1, a comma, those of switch 2"},
    {.key = "symbols", .option = "symbols", .sets = "yes", .parameter = "symbols", .defaultValue = "no",
     .read = ReadSymbols, .help = "a tick or a cross with each answer"},
    {.key = "flash", .option = "flash", .argument = "full|border|off", .needs = "full, border or off",
     .parameter = "flash", .defaultValue = "full", .read = ReadFlash,
     .help = "answers flash the background, the edge\nor nothing (with the tick and the cross)"},
    {.key = "digits", .option = "digits", .argument = "native|western", .needs = "native or western",
     .parameter = "digits", .defaultValue = "native", .read = ReadDigits,
     .help = "numerals in the language's own digits (Arabic,\nPersian, Bengali, Marathi) or in 0-9 everywhere"},
    {.key = "big-pointer", .option = "big-pointer", .sets = "yes", .parameter = "big-pointer", .defaultValue = "no",
     .read = ReadBigPointer, .help = "the pointer twice as big"},
    {.key = "entries", .parameter = "entries", .defaultValue = "1,2,3,4,5,6", .read = ReadEntries,
     .help = "the menu entries shown, such as 1,2,6"},
    {.key = "stars", .parameter = "stars", .defaultValue = "1,2,3", .read = ReadStars,
     .help = "the levels the star buttons offer, such as 1,2"},
    {.key = "start-level", .parameter = "start-level", .defaultValue = "1", .read = ReadStartLevel,
     .help = "the level the menu starts with, 1-3"},
    {.key = "counting.numbers", .parameter = "counting.numbers", .defaultValue = "1-15",
     .read = ReadRange<&Settings::countingNumbers, 1, 15>, .help = "the numbers counted, within 1-15"},
    {.key = "placing.numbers", .parameter = "placing.numbers", .defaultValue = "2-16",
     .read = ReadRange<&Settings::placingNumbers, 1, 16>, .help = "the numbers of pictures placed, within 1-16"},
    {.key = "lorry.numbers", .parameter = "lorry.numbers", .defaultValue = "1-49",
     .read = ReadRange<&Settings::lorryNumbers, 1, 49>, .help = "the numbers the lorry builds, within 1-49"},
    {.key = "matching.numbers", .parameter = "matching.numbers", .defaultValue = "0-19",
     .read = ReadRange<&Settings::matchingNumbers, 0, 19>, .help = "the numbers matched, within 0-19"},
    {.key = "balldrop.balls", .parameter = "balldrop.balls", .defaultValue = "4,7,10", .read = ReadBalls,
     .help = "balls per set, 1-10, or one number per level"},
    {.key = "idle-return", .parameter = "idle-return", .defaultValue = "off", .read = ReadIdleReturn,
     .help = "seconds (10-3600) an untouched activity waits\nbefore it goes back to the menu, or off"},
    {.key = "profiles", .parameter = "profiles", .defaultValue = "none", .read = ReadProfiles,
     .help = "a start screen of animals, each with its preset,\nsuch as owl:first-numbers,fox:teens"},
    {.option = "config", .argument = "FILE", .needs = "a file", .action = kActionConfig,
     .help = "read the settings in FILE too, over the system's\nand the user's files"},
    {.option = "preset", .argument = "NAME", .needs = "a preset's name", .action = kActionPreset,
     .help = "read a shipped set of settings: first-numbers, teens,\ncalm or switch"},
    {.option = "set", .argument = "KEY=VALUE", .needs = "a setting (KEY=VALUE)", .action = kActionSet,
     .help = "set any setting over every file, such as\n--set counting.numbers=1-10"},
    {.option = "show-config", .action = kActionShowConfig,
     .help = "show each setting, its value and where it came\nfrom, and exit"},
    {.option = "check-config", .argument = "FILE", .needs = "a file", .action = kActionCheckConfig,
     .help = "check the settings file FILE, show each problem\nwith its line, and exit"},
    {.option = "help", .shortOption = 'h', .action = kActionHelp, .help = "show this help and exit"},
    {.option = "version", .action = kActionVersion, .help = "show the version and exit"},
};

}  // namespace

// Fits a level's range to the setting. With level 1-5, shown 1-15 and setting 3-10, the overlap
// 3-5 is used. With setting 8-12 the level has nothing in common, so the overlap with shown, 8-12,
// is used instead. With setting 20-30 neither overlaps: range becomes the level's own 1-5 and the
// result is false.
bool NarrowedRange(NumberRange level, NumberRange shown, NumberRange setting, NumberRange& range) {
  // The higher of the lows and the lower of the highs; where two ranges do not meet, low comes out
  // above high, which is the sign of an empty range tested below.
  const NumberRange drawn = {std::max(level.low, setting.low), std::min(level.high, setting.high)};
  const NumberRange showable = {std::max(shown.low, setting.low), std::min(shown.high, setting.high)};
  range = drawn.low <= drawn.high ? drawn : showable.low <= showable.high ? showable : level;
  return range.low <= range.high && (drawn.low <= drawn.high || showable.low <= showable.high);
}

// The table is a vector filled while the program starts, so it must not be asked for from the
// start-up code of another file's globals, which may run earlier. It is const, so pointers to its
// rows stay good while the program runs.
const std::vector<SettingRow>& SettingRows() { return kRows; }

// Gives the first row with the key, or null. "screen" has two rows and only the first has a reader
// and a default, so their order matters. Rows of plain options such as --help have no key, and
// comparing a string with a null pointer is undefined, hence the test before it.
const SettingRow* FindSetting(const std::string& key) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && key == row.key) return &row;
  return nullptr;
}

// A page address may use either name, so "lang" and "language" find the same row. A row without a
// parameter is not found even by its key, which keeps screen and data out of reach of the address.
const SettingRow* FindPageParameter(const std::string& name) {
  for (const SettingRow& row : kRows)
    if (row.key != nullptr && row.parameter != nullptr && (name == row.parameter || name == row.key))
      return &row;
  return nullptr;
}

// Runs each default through the same reader as a written value, so the table is the one place to
// change it. The problem is not looked at: a default must be one its own reader accepts. Rows
// without a reader, such as the second "screen" row, are passed over.
Settings DefaultSettings() {
  Settings settings;
  std::string problem;
  for (const SettingRow& row : kRows)
    if (row.read != nullptr) row.read(row.defaultValue, settings, problem);
  return settings;
}

ScanSettings ScanSettingsOf(const Settings& settings) {
  // Designated initialisers must follow the order in which ScanSettings declares its members, or
  // this does not compile.
  return {.mode = settings.scan,
          .seconds = settings.scanTime,
          .accept = settings.scanAccept,
          .delay = settings.scanDelay,
          .tick = settings.scanTick,
          .keys = settings.scanKeys};
}
