// Removing one copy of a duplicate pair, with its description entry.
#pragma once

#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// Deletes the file, or moves it whole to the holding area, then takes its entry out of its
// list. A locked file, or one that could not be removed, stays with its entry; ReportOnly
// changes nothing.
FileOutcome DeleteDupe(const FileListLine& file);
