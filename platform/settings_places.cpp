// Where the desktop's settings files are (the system's and the user's), for
// every back-end but the browser's.
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace platform {

void SettingsFilePlaces(std::string& systemFile, std::string& dropInFolder, std::string& userFile) {
  systemFile = "/etc/molo/molo.conf";
  dropInFolder = "/etc/molo/molo.conf.d";
  userFile.clear();
  // As the XDG base directories have it: a relative XDG_CONFIG_HOME counts
  // as not set.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && config[0] == '/')
    userFile = std::string(config) + "/molo/molo.conf";
  else if (home != nullptr && home[0] == '/')
    userFile = std::string(home) + "/.config/molo/molo.conf";
}

}  // namespace platform
