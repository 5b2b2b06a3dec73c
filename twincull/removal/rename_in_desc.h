// Giving a renamed file's entry its new name.
#pragma once

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/removal/list_rewrite.h"

// The entry line of `oldName` under its new name: the description keeps its column when
// the name filled a 12-character field, and otherwise follows the new field.
ShortString RenamedEntryLine(const ShortString& line, const ShortString& oldName,
                             const ShortString& newName);
// The file's list with its entry under `newName` and every other line as it is, ready to be
// put in place once the file has its new name.
ListRewrite RenameInDesc(const FileListLine& file, const ShortString& newName);
