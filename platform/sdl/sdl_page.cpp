// The page address of the desktop back-end: there is none; the command line
// is the program's own to read.
#include "platform/platform.h"

namespace platform {

void PageParameters(std::vector<std::pair<std::string, std::string>>& parameters) { parameters.clear(); }

}  // namespace platform
