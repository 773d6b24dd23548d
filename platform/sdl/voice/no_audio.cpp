// The engine's stand-in for espeak-ng's own audio output (pcaudiolib): the
// engine hands every sample to the game and plays nothing itself, so it is
// linked with espeak-ng's static library and these do nothing. Without them
// espeak-ng 1.51 opens an audio device even for synchronous output, and
// with it come PulseAudio's client (which writes in the home and in /tmp)
// and some thirty libraries' worth of memory.
#include <cstddef>
#include <cstdint>

extern "C" {

struct audio_object;

audio_object* create_audio_device_object(const char*, const char*, const char*) { return nullptr; }
int audio_object_open(audio_object*, int, std::uint32_t, std::uint8_t) { return -1; }
void audio_object_close(audio_object*) {}
void audio_object_destroy(audio_object*) {}
int audio_object_write(audio_object*, const void*, std::size_t) { return -1; }
int audio_object_drain(audio_object*) { return 0; }
int audio_object_flush(audio_object*) { return 0; }
const char* audio_object_strerror(audio_object*, int) { return "no audio output in the engine"; }

}  // extern "C"
