// The desktop voice on its own, without SDL: the engine's process, the
// speech thread and the ring the audio callback empties, pulled here the way
// the callback pulls it. A new Say cuts off the old one, a stop silences at
// once, every language's voice says a number, and hostile engine data (a
// crash, a hang, damage) means silence, one line and a quick end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "language/table.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_speech.h"

namespace {

constexpr int kRate = 22050;
constexpr int kBuffer = 512;

// Pulls buffers as the audio callback does, faster than a device would,
// until nothing voiced has come for silentSeconds (or nothing at all within
// waitSeconds), or at once when a voiced sample comes at or past sample
// `enough`; returns how many of the voice's samples it took up to the last
// voiced one.
long HeardSamples(double silentSeconds = 0.3, double waitSeconds = 5, long enough = LONG_MAX) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::int16_t> buffer(kBuffer);
  long taken = 0, lastVoiced = -1;
  auto start = Clock::now(), voicedAt = start;
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), 0);
    int got = platform::sdl::MixSpeech(buffer.data(), kBuffer);
    for (int i = 0; i < got; ++i)
      if (std::abs(buffer[i]) > 100) {
        lastVoiced = taken + i;
        voicedAt = Clock::now();
        if (lastVoiced >= enough) return lastVoiced + 1;
      }
    taken += got;
    if (got < kBuffer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto now = Clock::now();
    if (lastVoiced >= 0 && std::chrono::duration<double>(now - voicedAt).count() > silentSeconds)
      return lastVoiced + 1;
    if (lastVoiced < 0 && std::chrono::duration<double>(now - start).count() > waitSeconds) return 0;
  }
}

// Pulls buffers for a while, whatever comes.
void PullFor(double seconds) {
  std::vector<std::int16_t> buffer(kBuffer);
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    platform::sdl::MixSpeech(buffer.data(), kBuffer);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void StartAndWait() {
  platform::sdl::StartSpeech(kRate);
  for (int i = 0; i < 500 && !platform::sdl::SpeechReady(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(platform::sdl::SpeechReady());
}

const char kLongText[] =
    "Make the number with tens and ones: click the yellow button over the big ball for a ten, over the small ball for a one.";

}  // namespace

TEST(SdlSpeech, ANewSayCutsTheOldAndAStopSilencesAtOnce) {
  StartAndWait();
  platform::Say("7");
  long seven = HeardSamples();
  platform::Say(kLongText);
  long whole = HeardSamples();
  ASSERT_GT(seven, kRate / 10);
  ASSERT_GT(whole, 10 * seven);

  // A few buffers of the long text, then "7": only "7" follows.
  platform::Say(kLongText);
  std::vector<std::int16_t> buffer(kBuffer);
  for (int heard = 0, pulls = 0; heard < 20; ++pulls) {
    ASSERT_LT(pulls, 5000) << "the long text was not heard";
    std::fill(buffer.begin(), buffer.end(), 0);
    platform::sdl::MixSpeech(buffer.data(), kBuffer);
    for (std::int16_t s : buffer) heard += std::abs(s) > 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  platform::Say("7");
  long after = HeardSamples();
  EXPECT_NEAR(seven, after, kRate / 20);

  // A stop: not one voiced sample more.
  platform::Say(kLongText);
  ASSERT_GT(HeardSamples(0.0), 0) << "the long text was not heard";
  platform::StopSpeaking();
  EXPECT_EQ(0, HeardSamples(0.3, 0.5));
  platform::sdl::StopSpeech();
}

TEST(SdlSpeech, EveryLanguagesVoiceSaysANumberAndAnUnknownNameFallsBackToEnglish) {
  StartAndWait();
  std::vector<std::string> voices;
  for (int row = 0; row < kLanguageRowCount; ++row)
    if (*kLanguageRows[row].voice) voices.push_back(kLanguageRows[row].voice);
  voices.push_back("../../etc/passwd");
  for (const std::string& voice : voices) {
    platform::SetSpeechLanguage(voice, "");
    // Sixteen as the game gives it: the digits, or the word where espeak-ng
    // says nothing for them (Hebrew).
    platform::Say(voice == "he" ? "שש עשרה" : "16");
    // A tenth of a second of it is enough: the next Say cuts off the rest.
    EXPECT_GT(HeardSamples(0.3, 5, kRate / 10), kRate / 10) << voice;
  }
  // No voice: silence (once the last voice's number is cut off).
  platform::StopSpeaking();
  platform::SetSpeechLanguage("", "gl");
  platform::Say("16");
  EXPECT_EQ(0, HeardSamples(0.0, 0.5));
  platform::SetSpeechLanguage("en", "en");
  platform::sdl::StopSpeech();
}

TEST(SdlSpeech, AnyTextIsSafeToSay) {
  StartAndWait();
  // Among them a help line on which espeak-ng 1.51 reads freed memory (an
  // engine built under the sanitizers ends on it; the game plays on).
  const std::vector<std::string> kTexts = {
      "", " ", "<speak>16</speak>", "[[h@'loU]]", std::string(5000, '9'), "\xe2\x82\xac \xf0\x9f\x8e\x88",
      "Tip: 4'\xd4\xb1",
  };
  for (const std::string& text : kTexts) {
    platform::Say(text);
    PullFor(0.3);
  }
  platform::StopSpeaking();
  platform::sdl::StopSpeech();
  // Without the thread, Say is silent and returns.
  platform::Say("7");
  EXPECT_EQ(0, HeardSamples(0.1, 0.3));
}

namespace {

// espeak-ng's data as a hostile machine may have it. The engine reads the
// data in ESPEAK_DATA_PATH, else in $HOME/espeak-ng-data, before the system's.
struct HostileData {
  const char* name;
  // Set up in folder (an empty scratch folder); the variable to point at it.
  void (*make)(const std::string& folder);
  const char* variable;
};

std::string SystemData() {
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/espeak-ng-data", "/usr/share/espeak-ng-data"})
    if (std::filesystem::exists(std::string(candidate) + "/phontab")) return candidate;
  return "";
}

// A copy of the system's data in folder/espeak-ng-data.
std::string CopyOfData(const std::string& folder) {
  std::string data = folder + "/espeak-ng-data";
  std::filesystem::copy(SystemData(), data, std::filesystem::copy_options::recursive);
  return data;
}

void Scramble(const std::string& file) {
  std::uintmax_t size = std::filesystem::file_size(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::mt19937 chance(7);
  for (std::uintmax_t i = 0; i < size; ++i) out.put(static_cast<char>(chance()));
}

// What each gives.
const HostileData kHostileData[] = {
    {"cut phondata", [](const std::string& f) { std::filesystem::resize_file(CopyOfData(f) + "/phondata", 1000); },
     "ESPEAK_DATA_PATH"},
    {"random en_dict", [](const std::string& f) { Scramble(CopyOfData(f) + "/en_dict"); }, "ESPEAK_DATA_PATH"},
    {"random phontab", [](const std::string& f) { Scramble(CopyOfData(f) + "/phontab"); }, "ESPEAK_DATA_PATH"},
    {"random phonindex", [](const std::string& f) { Scramble(CopyOfData(f) + "/phonindex"); }, "ESPEAK_DATA_PATH"},
    {"phondata a FIFO",
     [](const std::string& f) {
       std::string data = CopyOfData(f);
       std::filesystem::remove(data + "/phondata");
       mkfifo((data + "/phondata").c_str(), 0600);
     },
     "ESPEAK_DATA_PATH"},
    {"an empty folder", [](const std::string&) {}, "ESPEAK_DATA_PATH"},
    {"junk in $HOME/espeak-ng-data",
     [](const std::string& f) {
       std::filesystem::create_directory(f + "/espeak-ng-data");
       for (const char* name : {"phontab", "phonindex", "phondata", "intonations", "en_dict"}) {
         std::ofstream(f + "/espeak-ng-data/" + name) << std::string(3000, 'x');
         Scramble(f + "/espeak-ng-data/" + name);
       }
     },
     "HOME"},
};

}  // namespace

TEST(SdlSpeech, HostileEngineDataMeansSilenceOneLineAndAQuickEnd) {
  ASSERT_FALSE(SystemData().empty()) << "espeak-ng-data is not installed";
  // In a process of its own each: the line is written once per run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const HostileData& hostile : kHostileData) {
    char folder[] = "/tmp/molo-hostile-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    hostile.make(folder);
    EXPECT_EXIT(
        {
          setenv(hostile.variable, folder, 1);
          if (std::strcmp(hostile.variable, "HOME") == 0) unsetenv("ESPEAK_DATA_PATH");
          platform::sdl::StartSpeech(kRate);
          long heard = 0;
          // Asked to speak until the line comes: a stuck engine is given
          // a few seconds, twice.
          auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (!platform::sdl::SpeechProblemTold() && std::chrono::steady_clock::now() < until) {
            platform::Say("seventeen");
            heard += HeardSamples(0.1, 0.2);
          }
          platform::Say("eight");
          heard += HeardSamples(0.1, 0.3);
          auto stopping = std::chrono::steady_clock::now();
          platform::sdl::StopSpeech();
          double stop = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopping).count();
          std::fprintf(stderr, "heard %ld, stopped in %s\n", heard, stop < 1 ? "time" : "too long");
          std::exit(0);
        },
        testing::ExitedWithCode(0), "^molo: [^\n]*\nheard 0, stopped in time\n$")
        << hostile.name;
    std::filesystem::remove_all(folder);
  }
}
