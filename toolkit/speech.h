// What MOLO says aloud: texts and numbers in the speech language, spoken
// only while the voice is on. A new text cuts off the one still being said.
#pragma once

#include <array>
#include <string>

// Says text (any length, any bytes: what cannot be spoken is left out) and
// returns at once. Blank text only stops what is being said.
void Say(const std::string& text);
// A number is said as its text of SetNumberTexts, or as its digits, which the
// voice says as the number word of its language.
void SayNumber(int number);
// The text SayNumber gives the voice, for a number said within a longer text.
std::string NumberText(int number);
void StopSpeaking();

// The menu's speaker button; off also stops what is being said.
void SetVoiceOn(bool on);
// The voice switch on again, as at the start, without a word to the
// platform (a fresh program state).
void ResetVoice();
bool VoiceOn();
// What SayNumber says for 0-99: a word, or "" for the digits.
constexpr int kNumberTextCount = 100;
using NumberTexts = std::array<std::string, kNumberTextCount>;
void SetNumberTexts(const NumberTexts& texts);

// The text as the voices get it: valid UTF-8 without control characters (each
// bad byte or control becomes a blank), at most kSpeakableBytesMax bytes, cut
// before a character.
constexpr std::size_t kSpeakableBytesMax = 2000;
std::string SpeakableText(const std::string& text);
