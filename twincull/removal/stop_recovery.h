// What a program stopped midway (killed, or the machine down) left, finished at the next start of
// twincull or unnuke, so that every list names only files that are there and every held copy
// has its record.
#pragma once

#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/area_line.h"

// The new lists waiting beside the areas' lists first, then the holding area; with
// `tellWhatIsMissing`, also what the holding area lacks. Done under the lock of the working
// directory, and not at all while another run holds it: what that run leaves is no leftover.
// Answers a line for each thing finished, dropped or missing, for the screen and the log.
std::vector<ShortString> FinishWhatAStopLeft(const std::vector<AreaLine>& areas,
                                             bool tellWhatIsMissing);
