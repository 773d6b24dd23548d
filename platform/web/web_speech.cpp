// The voice of the browser back-end: the page's own speech (the Web Speech
// API), with a voice of the speech language; a new text cancels the one
// being said. The browser synthesises on its own, so nothing here waits.
//
// LIMITATIONS: silent where the browser has no voice for the language (a
// headless browser has none) and, in some browsers, until the child has
// clicked or touched the page once; voices differ from browser to browser.
#include <emscripten.h>

#include <string>

#include "platform/platform.h"

// web_speech_start: asks for the voices once, early, since some browsers
// load them only when first asked. Each Say asks for the list again, so
// voices that came later count.
EM_JS(void, web_speech_start, (), {
  var synth = window.speechSynthesis;
  try {
    if (synth) synth.getVoices();
  } catch (e) {
  }
});

// web_say: cancels what is being said and says text with a voice of the
// language; silent when the browser has none for it.
EM_JS(void, web_say, (const char* text, const char* language), {
  var synth = window.speechSynthesis;
  if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return;
  synth.cancel();
  var lang = UTF8ToString(language).toLowerCase();
  var voices = [];
  try {
    voices = synth.getVoices() || [];
  } catch (e) {
  }
  var voice = null;
  for (var i = 0; i < voices.length && !voice; ++i) {
    var tag = String(voices[i].lang || "").toLowerCase().replace("_", "-");
    if (tag == lang || tag.indexOf(lang + '-') == 0) voice = voices[i];
  }
  if (!voice) return;
  var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
  utterance.voice = voice;
  utterance.lang = voice.lang || lang;
  // A little slower than usual: the listeners are four to seven.
  utterance.rate = 0.9;
  try {
    synth.speak(utterance);
  } catch (e) {
  }
});

// web_page_language: the page's own language (<html lang>) is the game's,
// for the browser's reading aids and translation offers, and so is its
// direction (<html dir>): right to left for the languages written so.
EM_JS(void, web_page_language, (const char* code), {
  var tag = UTF8ToString(code);
  document.documentElement.lang = tag;
  var rtl = ["ar", "fa", "ur", "he"].indexOf(tag.split("-")[0].toLowerCase()) >= 0;
  document.documentElement.dir = rtl ? "rtl" : "ltr";
});

EM_JS(void, web_stop_speaking, (), {
  var synth = window.speechSynthesis;
  if (synth && (synth.speaking || synth.pending)) synth.cancel();
});

namespace {

std::string speechLanguage = "en";

}  // namespace

namespace platform {

void Say(const std::string& text) {
  if (!speechLanguage.empty()) web_say(text.c_str(), speechLanguage.c_str());
}

void StopSpeaking() { web_stop_speaking(); }

void SetSpeechLanguage(const std::string& voice, const std::string& code) {
  // Letters, digits and hyphens only: a tag such as "en" or "pt-BR". A
  // language espeak-ng has no voice for is silent here too, as everywhere.
  bool tag = !code.empty() && code.size() <= 16;
  for (char c : code)
    tag = tag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
  const std::string language = tag ? code : "en";
  speechLanguage = voice.empty() ? "" : language;
  web_page_language(language.c_str());
}

// The page's own voice costs nothing while it is not used.
void SetVoiceWanted(bool) {}

void PrepareSpeech() { web_speech_start(); }

}  // namespace platform
