// The file area a record's file came from.
#pragma once

#include <optional>
#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/area_line.h"

// Two directories written alike: in any case, "\" and "/" alike, with a trailing separator or not.
bool SameDirectoryText(const ShortString& a, const ShortString& b);
// The first area whose directory is `directory` (as written, in any case, "\" and "/" alike),
// else the first that is the same directory on disk.
std::optional<AreaLine> AreaOfDirectory(const std::vector<AreaLine>& areas,
                                        const ShortString& directory);
