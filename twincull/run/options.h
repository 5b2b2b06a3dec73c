#pragma once

#include <string>
#include <vector>

#include "twincull/run/run_options.h"

// Fills RunOptions from defaults, the configuration file and the command line.
void LoadOptions();
// As LoadOptions, with these switches in place of the command line's.
void LoadOptions(const std::vector<std::string>& arguments);

// One of the five deletion preferences: DeleteFirst, KeepOldest, KeepNewest, KeepOldestDir,
// KeepNewestDir.
using DeletePreference = bool RunOptionsRecord::*;
// Sets the preference to `on` and turns the other four off, so at most one is ever on.
void SetDeletePreference(DeletePreference preference, bool on = true);
