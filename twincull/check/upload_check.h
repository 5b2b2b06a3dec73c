// The upload check: files given by their paths against every copy the board's lists name.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "twincull/check/upload.h"
#include "twincull/filelist/area_line.h"

// A description list the check could not read.
struct UnreadableList {
  ShortString path;
  int dosError = 0;
  ShortString hostReason;
};

struct CheckFindings {
  // One line per duplicate, "FILE(SIZE,MM-DD-YYYY) dupe of PATH(SIZE,MM-DD-YYYY)": the uploads
  // in their order, the copies of each in the order of the sorted file list.
  std::vector<std::string> dupes;
  std::vector<UnreadableList> unreadable;
  size_t listsRead = 0;
};

// Compares each upload, as the first line of a pair, with every copy the areas list under a
// name the pair tests pair with its own: the lists are read once, keeping only those lines, and
// the board's own files are never candidates. Nothing is written anywhere.
CheckFindings FindUploadDupes(const std::deque<Upload>& uploads,
                              const std::vector<AreaLine>& areas);
