// The unattended choice of which copy of a pair goes.
#pragma once

#include <cstdint>

#include "common/short_string.h"

void AutoResolvePair(const ShortString& firstLine, const ShortString& secondLine);
// Days since the directory's date stamp; 0 when it cannot be found as a plain directory.
int32_t DirectoryAgeDays(const ShortString& directory);
