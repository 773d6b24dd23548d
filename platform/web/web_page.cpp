// The page address of the browser back-end: the settings its query gives
// (?entries=1,2,6&voice=0), decoded by the browser; and the school's
// molo.conf, which the page fetched and put at /molo.conf.
//
// LIMITATIONS: at most 64 parameters and 8 KB of them all are passed on;
// control characters in a name or value are dropped.
#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"

// web_page_parameters: each parameter as its name, a tab and its value, one
// per line, written into buffer (size bytes with the terminating NUL).
EM_JS(void, web_page_parameters, (char* buffer, int size), {
  var lines = [];
  try {
    var clean = function(text) {
      return String(text).split("").filter(function(c) { return c.charCodeAt(0) >= 32; }).join("");
    };
    new URLSearchParams(window.location.search).forEach(function(value, name) {
      if (lines.length < 64) lines.push(clean(name) + "\t" + clean(value));
    });
  } catch (e) {
  }
  stringToUTF8(lines.join("\n"), buffer, size);
});

namespace platform {

void SettingsFilePlaces(std::string& systemFile, std::string& dropInFolder, std::string& userFile) {
  systemFile = "/molo.conf";
  dropInFolder.clear();
  userFile.clear();
}

void PageParameters(std::vector<std::pair<std::string, std::string>>& parameters) {
  parameters.clear();
  static char buffer[8192];
  web_page_parameters(buffer, sizeof buffer);
  for (const std::string& line : Split(buffer, '\n')) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos && tab > 0) parameters.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
}

}  // namespace platform
