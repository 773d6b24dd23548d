// The user's languages in the browser: the browser's own list
// (navigator.languages, or navigator.language where only that is known).
// A link chooses the language with the page address's ?lang=, a setting.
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
  var browser = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
  for (var i = 0; i < browser.length; ++i) list.push(String(browser[i]));
  // Control characters (a line feed among them) would split an entry.
  list = list.map(function(entry) {
    return entry.split("").filter(function(c) { return c.charCodeAt(0) >= 32; }).join("").slice(0, 35);
  }).filter(function(entry) { return entry.length > 0; }).slice(0, 16);
  stringToUTF8(list.join('\n'), buffer, size);
});

namespace platform {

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
