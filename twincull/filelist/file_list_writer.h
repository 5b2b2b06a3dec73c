// Writing the file list while the description lists are read.
#pragma once

#include "common/short_string.h"

// Appends the line "NAME CODE" to the file list. The list stays open from the first line of a
// run to CloseFileList and is written in large pieces.
void AppendToFileList(const ShortString& name, const ShortString& code);
// Writes what is still pending and closes the file list: after the last area.
void CloseFileList();
