// The unattended choice of which copy of a pair goes.
#pragma once

#include <cstdint>

#include "common/short_string.h"

// True when the first copy is the one that goes (reporting only: would go).
bool AutoResolvePair(const ShortString& firstLine, const ShortString& secondLine);
// Days since the directory's date stamp; 0 when it cannot be found as a plain directory.
int32_t DirectoryAgeDays(const ShortString& directory);
