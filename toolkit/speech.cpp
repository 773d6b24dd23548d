// What MOLO says aloud (see speech.h): the voice's on/off switch in front of
// the platform's speech, and the clean-up every text gets on its way there.
#include "toolkit/speech.h"

#include "platform/platform.h"
#include "shell/state.h"

namespace {

// How many continuation bytes follow a UTF-8 lead byte, and the smallest and
// largest second byte that make a well-formed sequence (no overlong forms,
// no surrogates, nothing past U+10FFFF); 0 continuations for a bad lead byte.
void Utf8Lead(unsigned char lead, int& follow, unsigned char& low, unsigned char& high) {
  follow = 0;
  low = 0x80;
  high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) follow = 1;
  if (lead >= 0xE0 && lead <= 0xEF) follow = 2;
  if (lead >= 0xF0 && lead <= 0xF4) follow = 3;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

bool IsBlank(const std::string& text) {
  for (char c : text)
    if (c != ' ') return false;
  return true;
}

}  // namespace

std::string SpeakableText(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    bool good = false;
    if (c < 0x80) {
      good = c >= 0x20 && c != 0x7F;
    } else {
      int follow;
      unsigned char low, high;
      Utf8Lead(c, follow, low, high);
      good = follow > 0 && at + follow < text.size();
      for (int i = 1; good && i <= follow; ++i) {
        unsigned char next = static_cast<unsigned char>(text[at + i]);
        good = i == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
      }
      // U+0080..U+009F are control characters too.
      if (good && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) good = false;
      if (good) length = 1 + follow;
    }
    if (out.size() + (good ? length : 1) > kSpeakableBytesMax) break;
    if (good)
      out.append(text, at, length);
    else
      out += ' ';
    at += length;
  }
  return out;
}

void Say(const std::string& text) {
  if (!state.voiceOn) return;
  std::string speakable = SpeakableText(text);
  if (IsBlank(speakable)) {
    platform::StopSpeaking();
    return;
  }
  platform::Say(speakable);
}

void SayNumber(int number) { Say(std::to_string(number)); }

void StopSpeaking() {
  if (state.voiceOn) platform::StopSpeaking();
}

void SetVoiceOn(bool on) {
  if (!on) StopSpeaking();
  state.voiceOn = on;
}

bool VoiceOn() { return state.voiceOn; }

void SetSpeechLanguage(const std::string& code) { platform::SetSpeechLanguage(code); }

bool VoiceWantedAtStart() { return platform::VoiceWantedAtStart(); }
