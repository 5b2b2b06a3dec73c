// Removing one copy of a duplicate pair, with its description entry.
#pragma once

#include "common/short_string.h"

// Yes when the file was dealt with (or ReportOnly keeps everything); no when it is locked.
bool DeleteDupe(const ShortString& line);
