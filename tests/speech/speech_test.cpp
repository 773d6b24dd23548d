// The desktop voice on its own, without SDL: espeak-ng on its thread and the
// ring the audio callback empties, pulled here the way the callback pulls
// it. A new Say cuts off the old one, a stop silences at once, and every
// language's voice says a number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "shell/language_table.h"
#include "platform/sdl/sdl_speech.h"

namespace {

constexpr int kRate = 22050;
constexpr int kBuffer = 512;

// Pulls buffers as the audio callback does, faster than a device would,
// until nothing voiced has come for silentSeconds (or nothing at all within
// waitSeconds); returns how many of the voice's samples it took up to the
// last voiced one.
long HeardSamples(double silentSeconds = 0.3, double waitSeconds = 5) {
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
    "Make the number with tens and ones. Click a head: the big one drops a ten, the small one a one.";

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
    platform::Say("16");
    EXPECT_GT(HeardSamples(), kRate / 10) << voice;
  }
  // No voice: silence.
  platform::SetSpeechLanguage("", "gl");
  platform::Say("16");
  EXPECT_EQ(0, HeardSamples(0.0, 0.5));
  platform::SetSpeechLanguage("en", "en");
  platform::sdl::StopSpeech();
}

TEST(SdlSpeech, AnyTextIsSafeToSay) {
  StartAndWait();
  const std::vector<std::string> kTexts = {
      "", " ", "<speak>16</speak>", "[[h@'loU]]", std::string(5000, '9'), "\xe2\x82\xac \xf0\x9f\x8e\x88",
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

TEST(SdlSpeech, NoEspeakDataMeansSilenceAndOneLine) {
  // In a process of its own: espeak-ng starts once per run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char folder[] = "/tmp/molo-no-espeak-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  setenv("ESPEAK_DATA_PATH", folder, 1);
  EXPECT_EXIT(
      {
        platform::sdl::StartSpeech(kRate);
        platform::Say("7");
        long heard = HeardSamples(0.1, 0.5);
        platform::Say("8");
        heard += HeardSamples(0.1, 0.3);
        platform::sdl::StopSpeech();
        std::exit(heard == 0 && !platform::sdl::SpeechReady() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^molo: no voice: espeak-ng cannot start; its data \\(the package espeak-ng-data\\)[^\n]*\n$");
  unsetenv("ESPEAK_DATA_PATH");
  rmdir(folder);
}
