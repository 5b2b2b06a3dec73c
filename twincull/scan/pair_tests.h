// Whether two neighbouring file-list lines are a duplicate pair.
#pragma once

#include "common/short_string.h"

bool IsDupePair(const ShortString& firstLine, const ShortString& secondLine);
bool NamesMatchIgnoringVersion(const ShortString& first, const ShortString& second);
bool FilesIdentical(const ShortString& firstPath, const ShortString& secondPath);
