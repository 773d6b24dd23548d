// --help's lists (see help_text.h): each row of the table of settings as an
// entry, its left column the option or the key, its text beside it.
#include "settings/help_text.h"

#include <algorithm>
#include <cctype>

#include "language/languages.h"
#include "settings/settings.h"

namespace {

// Where --help's texts begin, and how far an option may reach to have its
// text on the same line.
constexpr std::size_t kHelpColumn = 21;

// One entry of --help: its left column, then its text from kHelpColumn on.
std::string HelpEntry(std::string left, std::string help) {
  const std::string languages = "{languages}";
  if (std::size_t at = help.find(languages); at != std::string::npos)
    help.replace(at, languages.size(), WrappedLanguageCodes(78 - static_cast<int>(kHelpColumn), ""));
  // An entry too long for its column has its text on the lines below.
  if (left.size() + 2 > kHelpColumn) left += "\n" + std::string(kHelpColumn, ' ');
  left.resize(std::max(left.size(), kHelpColumn), ' ');
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kHelpColumn + 1)
    help.insert(at + 1, std::string(kHelpColumn, ' '));
  return left + help + "\n";
}

}  // namespace

std::string OptionHelpText() {
  std::string text;
  for (const SettingRow& row : SettingRows()) {
    if (row.option == nullptr) continue;
    std::string left = row.shortOption != 0 ? std::string("  -") + row.shortOption + ", " : "      ";
    left += std::string("--") + row.option;
    if (row.valueOptional) {
      left += std::string("[=") + row.argument + "]";
    } else if (row.argument != nullptr) {
      // A word in capitals stands for the value, a list of words names them.
      left += std::string(std::isupper(static_cast<unsigned char>(row.argument[0])) ? " " : "=") + row.argument;
    }
    text += HelpEntry(left, row.help);
  }
  return text;
}

std::string KeyHelpText() {
  std::string text;
  for (const SettingRow& row : SettingRows()) {
    if (row.key == nullptr || row.option != nullptr) continue;
    text += HelpEntry(std::string("  ") + row.key, std::string(row.help) + " [" + row.defaultValue + "]");
  }
  return text;
}
