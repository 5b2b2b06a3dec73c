// AREA lines of the area list: one file area each.
#pragma once

#include <optional>
#include <vector>

#include "common/short_string.h"

// An area's own description list, in its directory.
inline constexpr const char* kDefaultDescriptionList = "FILES.BBS";

// An area as its AREA line gives it, in upper case.
struct AreaLine {
  ShortString directory;      // word 2, as written (a trailing backslash is not added)
  ShortString alternateList;  // word 3; empty when the directory's FILES.BBS is the list
  // The area's description list: its alternate list, or FILES.BBS in its directory. The one
  // rule for where an area's list is.
  ShortString ListPath() const;
};

// The area of an AREA line; nothing for any other line.
std::optional<AreaLine> ParseAreaLine(const ShortString& line);
// Every AREA line of the area list file, in order; a file that cannot be read is fatal.
std::vector<AreaLine> ReadAreaLines(const ShortString& areaListFile);
