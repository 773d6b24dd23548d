// The command line (see options.h): glibc's getopt_long over a copy of the
// words, with MOLO's own one-line messages instead of getopt's.
#include "shell/options.h"

#include <getopt.h>

#include <filesystem>
#include <system_error>

#include "shell/language.h"
#include "toolkit/datafiles.h"
#include "toolkit/printable.h"

#ifndef MOLO_VERSION
#define MOLO_VERSION "unknown"
#endif

namespace {

// The values getopt_long gives for options without a short form.
constexpr int kOptionData = 256;
constexpr int kOptionKiosk = 257;
constexpr int kOptionLanguage = 258;
constexpr int kOptionNoVoice = 259;
constexpr int kOptionVersion = 260;

// Long option    Takes a value      Gives
constexpr option kLongOptions[] = {
    {"help",       no_argument,       nullptr, 'h'},
    {"version",    no_argument,       nullptr, kOptionVersion},
    {"window",     no_argument,       nullptr, 'w'},
    {"fullscreen", no_argument,       nullptr, 'f'},
    {"data",       required_argument, nullptr, kOptionData},
    {"kiosk",      no_argument,       nullptr, kOptionKiosk},
    {"lang",       required_argument, nullptr, kOptionLanguage},
    {"no-voice",   no_argument,       nullptr, kOptionNoVoice},
    {nullptr,      0,                 nullptr, 0},
};
// The leading ':' makes a missing value come back as ':' rather than '?'.
constexpr const char* kShortOptions = ":hwf";

// An option of the table as the messages name it, in full whatever
// abbreviation was written.
std::string OptionName(const option& known) { return std::string("--") + known.name; }

// The problem of an option given no value, or an empty one.
std::string NeedsValue(const option& known) {
  return "option '" + OptionName(known) + "' needs " +
         (known.val == kOptionLanguage ? "a language code" : "a folder");
}

// An unknown long option as the user wrote it: the word getopt just read, up
// to any "=value".
std::string WrittenOption(const char* word) {
  std::string written = word;
  return Printable(written.substr(0, written.find('=')));
}

// The option of the table that gives value; null for none (an unknown short
// option comes back as its own letter).
const option* OptionOf(int value) {
  for (const option& known : kLongOptions)
    if (known.name != nullptr && known.val == value) return &known;
  return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& words, Options& options, std::string& problem) {
  options = Options{};
  problem.clear();
  // getopt_long may reorder what it is given, so it works on copies; the
  // first word stands for the program's name.
  std::vector<std::string> copies = {"molo"};
  copies.insert(copies.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : copies) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  // optind 0 starts glibc's scan afresh, so the parser can run more than once.
  optind = 0;
  opterr = 0;
  for (;;) {
    int index = -1;
    int value = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, &index);
    if (value == -1) break;
    const char* word = argv[optind - 1];
    // An empty value ("--data=", or "" as the next word) is a missing one.
    const option* known = OptionOf(value);
    if (known != nullptr && known->has_arg == required_argument && *optarg == '\0') {
      problem = NeedsValue(*known);
      return false;
    }
    switch (value) {
      case 'h': options.help = true; break;
      case kOptionVersion: options.version = true; break;
      case 'w': options.screen = kScreenWindow; break;
      case 'f': options.screen = kScreenFull; break;
      case kOptionKiosk: options.kiosk = true; break;
      case kOptionNoVoice: options.voice = false; break;
      case kOptionData: options.dataFolder = optarg; break;
      case kOptionLanguage:
        if (!IsKnownLanguage(optarg)) {
          problem = "unknown language '" + Printable(optarg) + "' (known: " + KnownLanguageCodes() + ")";
          return false;
        }
        options.language = optarg;
        break;
      case ':':
        // getopt gives the option's own value in optopt.
        known = OptionOf(optopt);
        problem = known != nullptr ? NeedsValue(*known) : "option '" + WrittenOption(word) + "' needs a value";
        return false;
      default:
        // An unknown option, an ambiguous abbreviation, or a value given to
        // an option that takes none ("--kiosk=yes").
        known = OptionOf(optopt);
        if (known != nullptr)
          problem = "option '" + OptionName(*known) + "' takes no value";
        else if (optopt != 0)
          problem = "unknown option '-" + Printable(std::string(1, static_cast<char>(optopt))) + "'";
        else
          problem = "unknown option '" + WrittenOption(word) + "'";
        return false;
    }
  }
  if (optind < argc) {
    problem = "unexpected argument '" + Printable(argv[optind]) + "'";
    return false;
  }
  return true;
}

bool CheckOptions(Options& options, std::string& problem) {
  problem.clear();
  if (options.dataFolder.empty()) return true;
  std::error_code error;
  if (!std::filesystem::is_directory(options.dataFolder, error)) {
    problem = "not a folder: '" + Printable(options.dataFolder) + "' (given with --data)";
    return false;
  }
  options.dataFolder = FolderInFull(options.dataFolder);
  return true;
}

std::string UsageText() {
  return "Usage: molo [OPTION]...\n"
         "MOLO, a learning game for young children: counting, numerals, number\n"
         "words, tens and ones and the number line.\n"
         "\n"
         "  -w, --window       start in a window\n"
         "  -f, --fullscreen   start full screen (the default)\n"
         "      --data DIR     look for the help text and the pictures in DIR first\n"
         "      --kiosk        classroom mode: the child cannot leave the game;\n"
         "                     Ctrl+Alt+Q leaves it\n"
         "      --lang CODE    the game's language: " + KnownLanguageCodes() + "\n"
         "      --no-voice     start with the voice off\n"
         "  -h, --help         show this help and exit\n"
         "      --version      show the version and exit\n"
         "\n"
         "Alt+Enter or F11 switches between full screen and a window.\n"
         "See molo(6) for the keys and the folders searched.\n";
}

std::string VersionText() { return std::string("molo ") + MOLO_VERSION + "\n"; }
