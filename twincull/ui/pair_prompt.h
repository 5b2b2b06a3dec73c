// The judge of an interactive scan: the operator decides each pair.
#pragma once

#include "twincull/scan/scan.h"

class PairPrompt final : public ScanJudge {
 public:
  // The prompt's own bar shows how far the scan has come.
  void Progress(int32_t) override {}
  // Shows both copies until the operator kills or renames one, skips the pair or ends the run.
  Verdict Decide(const FileListLine& first, const FileListLine& second) override;
};
