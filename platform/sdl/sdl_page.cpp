// The page address of the desktop back-end: there is none; the command line
// is the program's own to read. Nor are there language files: every
// language is built into the program.
#include "platform/platform.h"

namespace platform {

void PageParameters(std::vector<std::pair<std::string, std::string>>& parameters) { parameters.clear(); }

bool FetchLanguageFile(const std::string& /*name*/, std::string& bytes, std::string& why) {
  bytes.clear();
  why = "the languages are built into this program";
  return false;
}

}  // namespace platform
