// Renaming one copy of a duplicate pair, in its directory and in its description lists.
#pragma once

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// Gives the file `newName` in its directory and in its entry in every list of its folder. An
// empty `newName` (every suffix taken) renames nothing; ReportOnly changes nothing.
FileOutcome RenameDupe(const FileListLine& file, const ShortString& newName);
// The automatic choice's rename under RenameInstead: a unique new name, without asking.
FileOutcome RenameWithoutAsking(const FileListLine& file);
