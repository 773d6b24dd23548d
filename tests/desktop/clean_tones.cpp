// Counts the clean low tones in raw sound (signed 16-bit mono, as SDL's disk
// audio driver writes it) from a byte offset on: stretches of a square wave
// of about 100 Hz at the game's tone loudness with nothing mixed in (every
// sample exactly at plus or minus that loudness), at least MIN_SECONDS long.
//   clean-tones FILE RATE FROM_BYTE MIN_SECONDS   (prints each stretch's start and length)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: clean-tones FILE RATE FROM_BYTE MIN_SECONDS\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const int rate = std::atoi(argv[2]);
  file.seekg(std::atol(argv[3]) & ~1L);
  const double least = std::atof(argv[4]);
  std::vector<std::int16_t> samples;
  std::int16_t sample;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  // The game's tone loudness, and the half period of 100 Hz, give or take.
  constexpr int kLoudness = 4000;
  const std::size_t halfLeast = rate / 250, halfMost = rate / 150;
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
