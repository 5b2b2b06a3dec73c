#pragma once

#include "common/short_string.h"

// Appends one file-list line (name, space, code) per file the area's description list names;
// false, with "Unable to open " and the reason shown and logged, when it cannot be read.
bool ReadDescriptionList(const ShortString& directory, const ShortString& code);
