// A file's description, read from its area's list for the pair prompt.
#pragma once

#include <array>

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"

// Description lines 1 to 9 (at index 0 to 8), at most 78 characters each.
extern std::array<ShortString, 9> DescriptionLines;

// Fills DescriptionLines from every entry of the file in its area's list.
void LookupDescription(const FileListLine& file);
