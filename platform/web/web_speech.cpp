// The voice of the browser back-end: the page's own speech (the Web Speech
// API), with the device's voice that best fits the speech language; a new
// text cancels the one being said. The browser synthesises on its own, so
// nothing here waits.
//
// LIMITATIONS: silent where the browser has no voice for the language (a
// headless browser has none) and, in some browsers, until the child has
// clicked or touched the page once; voices differ from browser to browser.
// Where the browser has not listed its voices yet, the speaker shows the
// voice on until it has.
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

// The page's voice picker, set up once: Module.moloVoice(tag) is the
// device's voice for a BCP 47 tag, null when it has none, undefined while
// the browser has listed none yet. A voice of the language comes first, of
// its script and region best; then one of a language that serves for it
// (Bokmål for Nynorsk); a voice of another script comes last.
EM_JS(void, web_voice_setup, (), {
  if (Module.moloVoice) return;
  // Language   Languages whose voices serve for it, best first
  var kServes = {
    'nn':  ['nb', 'no'],
    'nb':  ['no'],
    'no':  ['nb'],
    'fil': ['tl'],
    'tl':  ['fil'],
    'id':  ['in'],
  };
  function parts(tag) {
    var words = String(tag || "").toLowerCase().replace(/_/g, '-').split('-');
    var found = {language: words[0], script: "", region: ""};
    for (var i = 1; i < words.length; ++i) {
      if (words[i].length == 4 && !found.script) found.script = words[i];
      else if ((words[i].length == 2 || words[i].length == 3) && !found.region) found.region = words[i];
    }
    return found;
  }
  Module.moloVoice = function(tag) {
    var synth = window.speechSynthesis;
    var voices = [];
    try {
      voices = (synth && synth.getVoices()) || [];
    } catch (e) {
    }
    if (voices.length == 0) return undefined;
    var want = parts(tag);
    var languages = [want.language].concat(kServes[want.language] || []);
    var best = null, bestScore = -1;
    for (var i = 0; i < voices.length; ++i) {
      var have = parts(voices[i].lang);
      var rank = languages.indexOf(have.language);
      if (rank < 0) continue;
      var score = (languages.length - rank) * 100;
      if (want.script && have.script && want.script != have.script) score -= 50;
      if (want.script && have.script == want.script) score += 20;
      if (want.region && have.region == want.region) score += 10;
      if (voices[i].default) score += 1;
      if (score > bestScore) {
        best = voices[i];
        bestScore = score;
      }
    }
    return best;
  };
  // Said once for each language without a voice.
  Module.moloVoiceless = {};
  Module.moloVoiceFor = function(tag) {
    var voice = Module.moloVoice(tag);
    if (voice === null && !Module.moloVoiceless[tag]) {
      Module.moloVoiceless[tag] = true;
      console.warn('MOLO: this device has no voice for ' + tag + '; the speaker shows the voice off');
    }
    return voice;
  };
  var synth = window.speechSynthesis;
  try {
    if (synth && synth.addEventListener)
      synth.addEventListener('voiceschanged', function() {
        if (Module.moloSpeechTag) Module.moloVoiceFor(Module.moloSpeechTag);
      });
  } catch (e) {
  }
});

// web_has_voice: 0 when the device's voices are known and none fits the
// language; 1 otherwise.
EM_JS(int, web_has_voice, (const char* language), {
  var tag = UTF8ToString(language);
  Module.moloSpeechTag = tag;
  return Module.moloVoiceFor(tag) === null ? 0 : 1;
});

// web_say: cancels what is being said and says text with the device's
// voice for the language; silent when it has none.
EM_JS(void, web_say, (const char* text, const char* language), {
  var synth = window.speechSynthesis;
  if (!synth || typeof SpeechSynthesisUtterance === 'undefined') return;
  synth.cancel();
  var voice = Module.moloVoiceFor(UTF8ToString(language));
  if (!voice) return;
  var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
  utterance.voice = voice;
  utterance.lang = voice.lang || UTF8ToString(language);
  // A little slower than usual: the listeners are four to seven.
  utterance.rate = 0.9;
  try {
    synth.speak(utterance);
  } catch (e) {
  }
});

// web_page_language: the page's own language (<html lang>) and direction
// (<html dir>) are the game's, for the browser's reading aids and
// translation offers.
EM_JS(void, web_page_language, (const char* code), {
  var tag = UTF8ToString(code);
  var kRightToLeft = ['ar', 'fa', 'ur', 'he', 'yi', 'ps', 'sd', 'ug', 'dv', 'ckb'];
  document.documentElement.lang = tag;
  document.documentElement.dir = kRightToLeft.indexOf(tag.toLowerCase().split('-')[0]) >= 0 ? 'rtl' : 'ltr';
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

bool HasVoice() { return speechLanguage.empty() || web_has_voice(speechLanguage.c_str()) != 0; }

void StopSpeaking() { web_stop_speaking(); }

void SetSpeechLanguage(const std::string& voice, const std::string& code) {
  // Letters, digits and hyphens only: a tag such as "en" or "pt-BR". A
  // language espeak-ng has no voice for is silent here too, as everywhere.
  bool tag = !code.empty() && code.size() <= 16;
  for (char c : code)
    tag = tag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
  const std::string language = tag ? code : "en";
  speechLanguage = voice.empty() ? "" : language;
  web_voice_setup();
  web_page_language(language.c_str());
}

// The page's own voice costs nothing while it is not used.
void SetVoiceWanted(bool) {}

void PrepareSpeech() {
  web_voice_setup();
  web_speech_start();
}

}  // namespace platform
