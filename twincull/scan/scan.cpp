#include "twincull/scan/scan.h"

#include <optional>
#include <utility>

#include "common/text_file.h"
#include "platform/stop_signals.h"
#include "platform/workers.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/scan/look_ahead.h"
#include "twincull/scan/pair_tests.h"

bool ScanForDupes(ScanJudge& judge) {
  RunTotals.LinesRead = 0;
  TextReader list(kFileList);
  // An unattended report changes no file, so what the disk says can be fetched before the scan
  // asks.
  bool fetch = RunOptions.ReportOnly && !RunOptions.Interactive && platform::WorkerCount() > 1;
  ListLookAhead lines(list, fetch);
  // Two lines in turn: the current one and the one read after it.
  FileListLine slots[2];
  FileListLine* current = &slots[0];
  FileListLine* next = &slots[1];
  std::optional<bool> sameBytes;
  // A line that pairs with nothing is counted and passed by, never taken apart here.
  bool currentAlone = false;
  bool nextAlone = false;
  lines.Next(*current, sameBytes, currentAlone);
  bool pairSeen = false;
  judge.Progress(0);
  for (;;) {
    // Between two pairs nothing is under way: a stop signal ends the run here.
    platform::StopPoint();
    judge.Progress(++RunTotals.LinesRead);
    // Each line carries what the disk says of its file, so a copy that meets several others
    // is looked at once. A compare fetched ahead is with the line before: the current line is
    // that line, or stayed only after matching it byte for byte, so it answers for both.
    lines.Next(*next, sameBytes, nextAlone);
    if (!currentAlone && !nextAlone && IsDupePair(*current, *next, sameBytes)) {
      pairSeen = true;
      ScanJudge::Verdict verdict = judge.Decide(*current, *next);
      if (verdict == ScanJudge::Verdict::kStop) break;
      // Only a run that may remove or rename has changed what was read of the two copies.
      if (!RunOptions.ReportOnly) {
        current->LookAgain();
        next->LookAgain();
      }
      // The current copy stays to meet every later copy of its name while it exists; reporting
      // only, it moves on where a removal would have, so the report names what a run removes.
      bool firstWent = verdict == ScanJudge::Verdict::kFirstGoes;
      if (!current->Facts().exists || (RunOptions.ReportOnly && firstWent)) {
        std::swap(current, next);
      }
    } else {
      std::swap(current, next);
      currentAlone = nextAlone;
    }
    if (lines.AtEnd()) break;
  }
  list.Close();
  return pairSeen;
}
