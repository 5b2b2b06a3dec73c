// Which records a sysop's pattern names.
#pragma once

#include "common/short_string.h"
#include "twincull/removal/nuked_records.h"

// A pattern's last part is matched against the record's name by DOS wildcards; a directory
// before it must be the record's directory. Both without regard to case, "\" and "/" alike.
bool MatchesPattern(const ShortString& pattern, const NukedRecord& record);
