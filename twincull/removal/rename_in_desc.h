// Giving a renamed file's entry its new name.
#pragma once

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

// The entry line of `oldName` under its new name: the description keeps its column when
// the name filled a 12-character field, and otherwise follows the new field.
ShortString RenamedEntryLine(const ShortString& line, const ShortString& oldName,
                             const ShortString& newName);
// Renames the file's entry to `newName` in its area's list; every other line stays as it
// is. The note tells of a missing list or entry, or a list that stayed as it was.
OutcomeNote RenameInDesc(const FileListLine& file, const ShortString& newName);
