// The unattended choice of which copy of a pair goes.
#pragma once

#include <cstdint>

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// Chooses the copy to go, removes (or under RenameInstead renames) it and counts the pair;
// answers what happened to the chosen copy, for the caller to tell (kKept without a note
// when both copies are locked, which only the report tells).
FileOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second);
