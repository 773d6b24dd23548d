// The settings for a run (see configure.h).
#include "shell/configure.h"

#include <utility>

#include "platform/platform.h"

namespace {

// The page address's parameters that name a setting, each through its row;
// a parameter that names none belongs to someone else and is passed over.
void TakePageParameters(Settings& chosen, std::vector<std::string>& problems) {
  std::vector<std::pair<std::string, std::string>> parameters;
  platform::PageParameters(parameters);
  for (const auto& [name, value] : parameters) {
    const SettingRow* row = FindPageParameter(name);
    if (row == nullptr) continue;
    std::string problem;
    if (!row->read(value, chosen, problem)) problems.push_back("page address: " + name + ": " + problem);
  }
}

}  // namespace

void ChooseSettings(const Options& options, Settings& chosen, std::vector<std::string>& problems) {
  chosen = DefaultSettings();
  problems.clear();
  TakePageParameters(chosen, problems);
  std::string problem;
  for (const GivenSetting& given : options.given) FindSetting(given.key)->read(given.value, chosen, problem);
}
