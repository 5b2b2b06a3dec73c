// The unattended choice of which copy of a pair goes.
#pragma once

#include <cstdint>

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// The automatic choice's answer: which copy it chose to go, and what became of that copy.
struct PairOutcome {
  bool firstGoes = false;  // the first copy went (reporting only: would have gone)
  FileOutcome outcome;     // kKept without a note when both copies are locked
};

// Chooses the copy to go, removes (or under RenameInstead renames) it and counts the pair.
PairOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second);
