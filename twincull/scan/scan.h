// The scan of the sorted file list: every duplicate pair goes to a judge.
#pragma once

#include <cstdint>

#include "twincull/filelist/file_list_line.h"

// Decides the pairs the scan finds and hears how far it has come; the scan itself shows nothing.
class ScanJudge {
 public:
  enum class Verdict {
    kFirstStays,  // skipped, the second copy went, or nothing could go
    kFirstGoes,   // the first copy went (reporting only: would have gone)
    kStop,        // the scan ends here, before anything else is read
  };

  virtual ~ScanJudge() = default;
  // Lines of the list read so far: 0 once the list is open, then one more for each line.
  virtual void Progress(int32_t linesRead) = 0;
  // A pair, the earlier line of the list first.
  virtual Verdict Decide(const FileListLine& first, const FileListLine& second) = 0;
};

// Reads the sorted file list once and hands every duplicate pair to `judge`; answers whether
// there was any.
bool ScanForDupes(ScanJudge& judge);
