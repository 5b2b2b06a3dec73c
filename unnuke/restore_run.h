// The restore form: every record a pattern names, put back in the order of NUKED.
#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"
#include "twincull/removal/nuked_records.h"
#include "unnuke/arguments.h"

// Restores (with -R only tells of) each record that a pattern matches, showing and logging a
// line for each, a line for a pattern that matches none, and the totals.
void RestoreMatching(NukedList& nuked, const std::vector<AreaLine>& areas,
                     const UnnukeRequest& request);
