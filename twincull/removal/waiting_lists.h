// New description lists that a stopped program left waiting beside their lists.
#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"

// Finds the new lists waiting beside each area's list and finishes each: it takes the list's
// place when it is the list changed by one removal, rename or restore whose file did so on disk
// (the entry's file gone, renamed, or back), and is dropped otherwise. Each is shown and logged.
void FinishWaitingLists(const std::vector<AreaLine>& areas);
