// --help's lists of the options and of the settings, from the table of
// settings.
#pragma once

#include <string>

// The options, one entry each.
std::string OptionHelpText();
// The settings that have no option of their own, each with its default.
std::string KeyHelpText();
