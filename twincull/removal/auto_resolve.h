// The unattended choice of which copy of a pair goes.
#pragma once

#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// The copy the automatic choice takes; none when both copies are locked.
enum class AutoChoice { kFirstGoes, kSecondGoes, kBothLocked };

// Chooses by the delete preference, then spares a copy that is locked or not empty.
AutoChoice ChooseCopyToGo(const FileListLine& first, const FileListLine& second);
// Removes (or under RenameInstead renames) the chosen copy, writes its report line (reporting
// only, or in a --clean run with what became of the copy) and counts the pair: reporting only as
// what would go, otherwise once the copy went, or else as a copy not removed. Both copies locked,
// it only reports them. Answers what became of the chosen copy (kKept without a note when both
// are locked).
FileOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second,
                            AutoChoice choice);
