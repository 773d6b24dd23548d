// Finds speech in raw sound (signed 16-bit mono, as SDL's disk audio driver
// writes it): the first 50 ms stretch from a byte offset on that is loud and
// made of many sample levels, as a voice is and a square wave is not.
//   voiced-stretch FILE RATE FROM_BYTE [WITHIN_SECONDS | last]
// Prints the stretch's start in seconds after FROM_BYTE and exits 0, or
// exits 1 when there is none (within WITHIN_SECONDS, when given). With
// "last", prints where the last such stretch ends instead.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: voiced-stretch FILE RATE FROM_BYTE [WITHIN_SECONDS | last]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const int rate = std::atoi(argv[2]);
  const long from = std::atol(argv[3]);
  const bool last = argc > 4 && std::string(argv[4]) == "last";
  const double within = argc > 4 && !last ? std::atof(argv[4]) : 1e9;
  file.seekg(from & ~1L);
  std::vector<std::int16_t> samples;
  std::int16_t sample;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);

  const std::size_t window = rate / 20;
  const std::size_t hop = rate / 200;
  double lastEnd = -1;
  for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
    if (static_cast<double>(start) / rate > within) break;
    double energy = 0;
    std::set<int> levels;
    for (std::size_t i = start; i < start + window; ++i) {
      energy += static_cast<double>(samples[i]) * samples[i];
      levels.insert(samples[i]);
    }
    // A tone is a square wave: two levels (three with the silence between).
    if (std::sqrt(energy / window) >= 300 && levels.size() >= 100) {
      if (last) {
        lastEnd = static_cast<double>(start + window) / rate;
        continue;
      }
      std::printf("%.3f\n", static_cast<double>(start) / rate);
      return 0;
    }
  }
  if (lastEnd < 0) return 1;
  std::printf("%.3f\n", lastEnd);
  return 0;
}
