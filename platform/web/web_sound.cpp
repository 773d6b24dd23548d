// The tones of the browser back-end: square waves through Web Audio, on the
// audio context that web_platform.cpp's page side opens at the child's first
// key, click or touch (browsers allow sound only from then on) and
// suspends a second after the last tone.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/tones.h"

// web_tone: a square wave of hz for the given seconds after what is queued,
// at loudness (1 a tone's, less for the scanning's tick); hz 0 (or out of
// hearing) is a rest of that length. Silent until the child has given the
// page a key, click or touch.
EM_JS(void, web_tone, (int hz, double seconds, double loudness), {
  var page = Module.molo;
  var audio = page ? page.audio : null;
  if (!audio || audio.state == 'closed' || !(seconds > 0)) return;
  // A suspended context keeps its time until it runs again, so the tone
  // starts as soon as it does.
  if (audio.state == 'suspended') audio.resume().catch(function() {});
  var now = audio.currentTime;
  // A full queue drops new tones rather than piling up minutes of sound.
  page.toneEnds = page.toneEnds.filter(function(end) { return end > now; });
  if (page.toneEnds.length >= 64) return;
  var start = Math.max(now, page.toneEnd);
  page.toneEnd = start + seconds;
  page.toneEnds.push(page.toneEnd);
  page.hushLater((page.toneEnd - now) * 1000 + 1000);
  if (hz < 20 || hz * 2 > audio.sampleRate) return;
  var tone = audio.createOscillator();
  tone.type = 'square';
  tone.frequency.value = hz;
  if (loudness < 1) {
    var soft = audio.createGain();
    soft.gain.value = loudness;
    soft.connect(page.gain);
    tone.connect(soft);
  } else {
    tone.connect(page.gain);
  }
  tone.start(start);
  tone.stop(start + seconds);
});

namespace {

// The scanning's tick, softly.
constexpr double kTickLoudness = 0.22;

}  // namespace

namespace platform {

void PlayTone(int hz, int ticks) {
  if (ticks > 0) web_tone(hz, ticks / tones::kTicksPerSecond, 1);
}

void Beep() { web_tone(tones::kBeepHz, tones::kBeepSeconds, 1); }

void PlayTick() { web_tone(tones::kTickHz, tones::kTickSeconds, kTickLoudness); }

}  // namespace platform
