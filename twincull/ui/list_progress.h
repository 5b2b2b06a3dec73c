// Building and sorting the file list, as the run's window shows them.
#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"
#include "twincull/filelist/areas.h"

// "Reading file areas...", then each area's directory in turn on one line with the turning
// mark behind it; a list that cannot be read gets a line of its own, on the screen and in the
// log, and so does the count of such areas at the end.
FileListBuilt BuildFileListShown(const std::vector<AreaLine>& areas);
// "Sorting list...", then the sort.
void SortFileListShown();
