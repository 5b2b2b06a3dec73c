// The judge of an unattended scan: the automatic choice decides each pair, and the progress
// screen follows the scan.
#pragma once

#include "twincull/scan/scan.h"

class UnattendedJudge final : public ScanJudge {
 public:
  // The counters as the scan starts, then the bar; SPACE holds the scan, ESC asks to end it
  // (it ends at the next pair), F1 shows the keys.
  void Progress(int32_t linesRead) override;
  // Shows and logs the copy chosen to go, then what became of it.
  Verdict Decide(const FileListLine& first, const FileListLine& second) override;
  // Once the scan is over: the fields again, counting the last pair, and the whole bar unless
  // the scan was ended early.
  void Finish();

 private:
  int barDrawn_ = 0;
  int32_t nextBarStep_ = 0;  // lines read at which the bar may next grow
};
