// What MOLO says aloud (see speech.h): the voice's on/off switch in front of
// the platform's speech, and the clean-up every text gets on its way there.
#include "toolkit/speech.h"

#include "platform/platform.h"
#include "toolkit/utf8.h"

std::string SpeakableText(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t from = at;
    const char32_t c = NextCharacter(text, at);
    // Controls (C0, DEL and C1) go the way of bad bytes: every byte of them
    // becomes a blank of its own.
    const bool good = c != kNotACharacter && c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
    if (!good) at = from + 1;
    if (out.size() + (at - from) > kSpeakableBytesMax) break;
    if (good)
      out.append(text, from, at - from);
    else
      out += ' ';
  }
  return out;
}

namespace {

// The voice switch: the menu's speaker button and the settings' voice.
bool voiceOn = true;
// The language's words for the numbers its voice would say wrongly as digits.
NumberTexts numberTexts;

}  // namespace

void ResetVoice() { voiceOn = true; }

void Say(const std::string& text) {
  if (!voiceOn) return;
  std::string speakable = SpeakableText(text);
  // Nothing but blanks (or nothing at all): only a stop.
  if (speakable.find_first_not_of(' ') == std::string::npos) {
    platform::StopSpeaking();
    return;
  }
  platform::Say(speakable);
}

std::string NumberText(int number) {
  const bool hasWord = number >= 0 && number < kNumberTextCount && !numberTexts[number].empty();
  return hasWord ? numberTexts[number] : std::to_string(number);
}

void SayNumber(int number) { Say(NumberText(number)); }

void SetNumberTexts(const NumberTexts& texts) { numberTexts = texts; }

void StopSpeaking() {
  if (voiceOn) platform::StopSpeaking();
}

void SetVoiceOn(bool on) {
  if (!on) StopSpeaking();
  voiceOn = on;
  platform::SetVoiceWanted(on);
}

bool VoiceOn() { return voiceOn; }

