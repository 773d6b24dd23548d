// The user's languages in the browser: the browser's own list
// (navigator.languages, or navigator.language where only that is known).
// A link chooses the language with the page address's ?lang=, a setting.
// Each language's texts are a file beside the page, which the page fetches
// (index.html's moloLanguageFile: the one it guessed is on its way already).
//
// LIMITATIONS: at most 16 entries of at most 35 characters each are passed
// on; anything longer is no language tag MOLO knows anyway.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"

// web_languages: the entries, one per line, written into buffer (size bytes
// with the terminating NUL).
EM_JS(void, web_languages, (char* buffer, int size), {
  var list = [];
  var browser = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
  for (var i = 0; i < browser.length; ++i) list.push(String(browser[i]));
  // Control characters (a line feed among them) would split an entry.
  list = list.map(function(entry) {
    return entry.split("").filter(function(c) { return c.charCodeAt(0) >= 32; }).join("").slice(0, 35);
  }).filter(function(entry) { return entry.length > 0; }).slice(0, 16);
  stringToUTF8(list.join('\n'), buffer, size);
});

// web_fetch_language: waits for the page's fetch of the file; its length,
// or -1 with the reason kept for web_language_why. The bytes wait in the
// page for web_take_language.
EM_ASYNC_JS(int, web_fetch_language, (const char* name), {
  var page = Module.moloLanguage = {bytes: null, why: ""};
  try {
    page.bytes = new Uint8Array(await moloLanguageFile(UTF8ToString(name)));
    return page.bytes.length;
  } catch (error) {
    page.why = String(error && error.message || error);
    return -1;
  }
});

EM_JS(void, web_take_language, (char* buffer), {
  HEAPU8.set(Module.moloLanguage.bytes, buffer);
  Module.moloLanguage.bytes = null;
});

EM_JS(void, web_language_why, (char* buffer, int size), { stringToUTF8(Module.moloLanguage.why, buffer, size); });

namespace platform {

bool FetchLanguageFile(const std::string& name, std::string& bytes, std::string& why) {
  bytes.clear();
  why.clear();
  const int length = web_fetch_language(name.c_str());
  if (length < 0) {
    char text[256] = {};
    web_language_why(text, sizeof text);
    why = text;
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  if (length > 0) web_take_language(bytes.data());
  return true;
}

void PreferredLanguages(std::vector<std::string>& languages) {
  languages.clear();
  char buffer[1024] = {};
  web_languages(buffer, sizeof buffer);
  for (const std::string& entry : Split(buffer, '\n'))
    if (!entry.empty()) languages.push_back(entry);
}

}  // namespace platform
