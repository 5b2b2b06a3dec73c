// Taking a removed file's entry out of its area's description list.
#pragma once

#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// Removes the file's entry line and its continuation lines from its area's list, recording
// them in NUKED; the note tells of a missing list or entry, or a list that stayed as it was.
OutcomeNote KillDesc(const FileListLine& file);
