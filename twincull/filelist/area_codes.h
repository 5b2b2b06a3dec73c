// AreaCode: the two characters that name an area in the file list, by its index.
#pragma once

#include "common/short_string.h"

// How many areas the two-character codes can tell apart.
extern const int kMaxAreas;

ShortString AreaCodeOf(int index);
// The index of the code in the first two characters of `text`.
int AreaIndexOf(const ShortString& text);
