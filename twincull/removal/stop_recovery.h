// What a program stopped midway (killed, or the machine down) left, finished at the next start of
// twincull or unnuke, so that every list names only files that are there and every held copy
// has its record.
#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"

// The new lists waiting beside the areas' lists first, then the holding area.
void FinishWhatAStopLeft(const std::vector<AreaLine>& areas);
