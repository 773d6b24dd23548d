// Counts the clean tones in raw sound (signed 16-bit mono, as SDL's disk
// audio driver writes it) from a byte offset on: stretches of a square wave
// of about HZ (100 unless given) at the game's tone loudness with nothing
// mixed in (every sample exactly at plus or minus that loudness), at least
// MIN_SECONDS long.
//   clean-tones FILE RATE FROM_BYTE MIN_SECONDS [HZ]
// Prints each stretch's start and length in seconds after FROM_BYTE, then
// their count.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: clean-tones FILE RATE FROM_BYTE MIN_SECONDS [HZ]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const int rate = std::atoi(argv[2]);
  file.seekg(std::atol(argv[3]) & ~1L);
  const double least = std::atof(argv[4]);
  std::vector<std::int16_t> samples;
  std::int16_t sample;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  // The game's tone loudness, and the half period of the tone, give or take
  // (a sample more or less where it is only a few samples long).
  constexpr int kLoudness = 4000;
  const double half = rate / (2.0 * (argc == 6 ? std::atof(argv[5]) : 100.0));
  const std::size_t halfLeast = static_cast<std::size_t>(half * 0.8), halfMost = static_cast<std::size_t>(half * 1.2) + 1;
  int count = 0;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] != kLoudness && samples[i] != -kLoudness) {
      ++i;
      continue;
    }
    // A stretch of exact samples; each run of one sign as long as half a period.
    const std::size_t start = i;
    bool square = true;
    std::size_t run = 0;
    std::size_t runs = 0;
    while (i < samples.size() && (samples[i] == kLoudness || samples[i] == -kLoudness)) {
      if (i > start && samples[i] != samples[i - 1]) {
        if (runs > 0 && (run < halfLeast || run > halfMost)) square = false;
        ++runs;
        run = 0;
      }
      ++run;
      ++i;
    }
    const double seconds = static_cast<double>(i - start) / rate;
    if (square && runs >= 2 && seconds >= least) {
      std::printf("%.3f %.3f\n", static_cast<double>(start) / rate, seconds);
      ++count;
    }
  }
  std::printf("%d\n", count);
  return 0;
}
