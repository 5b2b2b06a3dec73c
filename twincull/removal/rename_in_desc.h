// Giving a renamed file's entry its new name.
#pragma once

#include "common/short_string.h"

// The entry line of `oldName` under its new name: the description keeps its column when
// the name filled a 12-character field, and otherwise follows the new field.
ShortString RenamedEntryLine(const ShortString& line, const ShortString& oldName,
                             const ShortString& newName);
// Renames the entry of `oldName` to `newName` in the list of CurrentArea (`dir` with its
// trailing backslash); every other line stays as it is.
void RenameInDesc(const ShortString& oldName, const ShortString& newName, const ShortString& dir);
