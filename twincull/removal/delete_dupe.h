// Removing one copy of a duplicate pair, with its description entry.
#pragma once

#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// Deletes the file, or moves it whole to the holding area under a name nothing there has, its
// record in NUKED first; then takes its entry out of every list of its folder. A file already
// gone loses only its entries. A locked file, or one that could not be removed, stays with its
// entries; ReportOnly changes nothing.
FileOutcome DeleteDupe(const FileListLine& file);
