// The settings for a run: the defaults, then the page address, then the
// command line, each taken through the settings table's rows.
#pragma once

#include <string>
#include <vector>

#include "shell/options.h"
#include "shell/settings.h"

// The settings options and the page address (the platform's
// PageParameters) give, over the defaults. Each problem (a page-address
// value its setting does not take, which leaves the setting as it was) is
// one line in problems, without the leading "molo: ".
void ChooseSettings(const Options& options, Settings& chosen, std::vector<std::string>& problems);
