// The holding area after a stopped program: its records and copies brought back in step.
#pragma once

#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/area_line.h"

// Drops the copies a stopped move left unfinished in the holding area, and the records of NUKED
// whose file stands in its area and is not held (its copy never arrived, or unnuke put it back).
// A record whose entry its area's list lacks (unnuke stopped before the list took it) first puts
// its lines back at the list's end. Adds a line for each to `told`.
void FinishHoldingArea(const std::vector<AreaLine>& areas, std::vector<ShortString>& told);
// Adds to `told` a line for each record whose file is neither held nor in its area, and for each
// file in the holding area that no record leads to.
void TellWhatHoldingAreaLacks(std::vector<ShortString>& told);
