// How soon the desktop build's voice is heard: from Say to the first voiced
// sample handed to the audio device, for number words, for bench/voice.sh.
//
//   speech-bench [N]   N number words (default 30), one a second; prints each
//                      time in milliseconds, one a line ("-" for none heard)
// Needs a sound device (SDL's dummy driver will do); no display.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_speech.h"

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  int count = argc > 1 ? std::atoi(argv[1]) : 30;
  platform::SetVoiceWanted(true);
  platform::sdl::OpenSound();
  for (int i = 0; i < 500 && !platform::sdl::SpeechReady(); ++i) std::this_thread::sleep_for(10ms);
  if (!platform::sdl::SpeechReady()) {
    std::fprintf(stderr, "speech-bench: no voice (no sound device, or no espeak-ng data)\n");
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    // Numbers 0 to 19, as the activities say them.
    platform::Say(std::to_string((7 * i + 3) % 20));
    double seconds = -1;
    for (int wait = 0; wait < 1000 && !platform::sdl::LastSpeechLatency(seconds); ++wait)
      std::this_thread::sleep_for(1ms);
    if (seconds >= 0)
      std::printf("%.3f\n", seconds * 1000);
    else
      std::printf("-\n");
    std::fflush(stdout);
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + 1s - std::chrono::duration<double>(seconds > 0 ? seconds : 0));
  }
  platform::sdl::CloseSound();
  return 0;
}
