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

// Ignoring version numbers may pair different files, so only an interactive or a report-only
// run may do it: true when the options break that for a run of this kind.
bool NoNumsForbidden(bool interactive);
// A yes/no field of RunOptions.
using OptionFlag = bool RunOptionsRecord::*;
// Sets a flag other than the deletion preferences as the options screen does; where ignoring
// version numbers is then forbidden, ReportOnly comes on.
void SetOptionFlag(OptionFlag flag, bool on);
