// Removing one copy of a duplicate pair, with its description entry.
#pragma once

#include "common/short_string.h"

// Deletes the file, or moves it whole to the holding area, then takes its entry out of its
// list. Yes when dealt with (or ReportOnly keeps everything); no when it is locked, or when
// it could not be removed (shown and logged), and then its entry stays.
bool DeleteDupe(const ShortString& line);
