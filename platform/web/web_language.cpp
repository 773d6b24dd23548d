// The user's languages in the browser: the page address's ?lang= value
// first (a link can choose the language), then the browser's own list
// (navigator.languages, or navigator.language where only that is known).
//
// LIMITATIONS: at most 16 entries of at most 35 characters each are passed
// on; anything longer is no language tag MOLO knows anyway.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/platform.h"

// web_languages: the entries, one per line, written into buffer (size bytes
// with the terminating NUL).
EM_JS(void, web_languages, (char* buffer, int size), {
  var list = [];
  try {
    var chosen = new URLSearchParams(window.location.search).get('lang');
    if (chosen) list.push(chosen);
  } catch (e) {
  }
  var browser = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
  for (var i = 0; i < browser.length; ++i) list.push(String(browser[i]));
  // Control characters (a line feed among them) would split an entry.
  list = list.map(function(entry) {
    return entry.split("").filter(function(c) { return c.charCodeAt(0) >= 32; }).join("").slice(0, 35);
  }).filter(function(entry) { return entry.length > 0; }).slice(0, 16);
  stringToUTF8(list.join('\n'), buffer, size);
});

// web_page_value: the page address's value of name into buffer, 1 when it has one.
EM_JS(int, web_page_value, (const char* name, char* buffer, int size), {
  try {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    stringToUTF8(value.slice(0, 64), buffer, size);
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace platform {

bool PageAddressValue(const std::string& name, std::string& value) {
  char buffer[260] = {};
  if (web_page_value(name.c_str(), buffer, sizeof buffer) == 0) return false;
  value = buffer;
  return true;
}

void PreferredLanguages(std::vector<std::string>& languages) {
  languages.clear();
  char buffer[1024] = {};
  web_languages(buffer, sizeof buffer);
  std::string all = buffer;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) languages.push_back(all.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace platform
