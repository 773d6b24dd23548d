// The user's languages from the environment, read the way gettext reads
// them, for the desktop and headless back-ends. No locale needs to be
// installed: only the variables' values count.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The variable's value; empty when it is not set.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

namespace platform {

// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty. As in gettext, LANGUAGE (a colon-separated list)
// comes before it, except under the C locale (C, POSIX, or nothing set), for
// which gettext ignores LANGUAGE and shows the program's own English.
void PreferredLanguages(std::vector<std::string>& languages) {
  languages.clear();
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Variable(name);
    if (!locale.empty()) break;
  }
  if (locale.empty() || locale == "C" || locale == "POSIX") return;
  const std::string list = Variable("LANGUAGE");
  if (list.empty()) {
    languages.push_back(locale);
    return;
  }
  // LANGUAGE alone decides when it is set, as in gettext.
  for (const std::string& entry : Split(list, ':')) {
    // gettext stops at C or POSIX in the list: English from there on.
    if (entry == "C" || entry == "POSIX") break;
    if (!entry.empty()) languages.push_back(entry);
  }
}

}  // namespace platform
