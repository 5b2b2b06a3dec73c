// One area found in the .CTL files, as a line of the area list.
#pragma once

#include "areagrab/grab_run.h"
#include "common/short_string.h"

// "Area " and the directory; a file-list path starts in column 41, or after one space.
ShortString AreaLine(const ShortString& download, const ShortString& fileList);
// Appends the area to the output file (and the header before the first), unless excluded.
void WriteArea(GrabRun& run, const ShortString& download, const ShortString& fileList);
