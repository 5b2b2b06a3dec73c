// New description lists that a stopped program left waiting beside their lists.
#pragma once

#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/area_line.h"

// Finds the new lists waiting beside each area's list and finishes each: it takes the list's
// place when it is the list changed by one removal, rename or restore whose file did so on disk
// (the entry's file gone, renamed, or back), and is dropped otherwise. Adds a line for each to
// `told`, for the screen and the log.
void FinishWaitingLists(const std::vector<AreaLine>& areas, std::vector<ShortString>& told);
