// The output file and the exclusions named on the command line.
#pragma once

#include <string>
#include <vector>

#include "common/short_string.h"

// Argument 2 unless it is empty or an exclusion; "AREALIST.TXT" otherwise.
ShortString OutputFileName(const std::vector<std::string>& arguments);
// True when an exclusion pattern occurs anywhere in the (upper-case) download directory.
bool IsExcluded(const ShortString& directory, const std::vector<std::string>& arguments);
