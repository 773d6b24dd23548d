// What the back-ends' tones are made of, for each to play in its own way
// (platform.h has PlayTone, Beep and PlayTick): the PC's timer ticks, our
// beep, and the scanning's soft tick.
#pragma once

namespace platform::tones {

constexpr double kTicksPerSecond = 18.2;
constexpr int kBeepHz = 880;
constexpr double kBeepSeconds = 0.1;
// The scanning's tick: a few milliseconds of a high tone, softly.
constexpr int kTickHz = 2000;
constexpr double kTickSeconds = 0.008;

}  // namespace platform::tones
