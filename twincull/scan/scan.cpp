#include "twincull/scan/scan.h"

#include <utility>

#include "common/text_file.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/scan/pair_tests.h"

bool ScanForDupes(ScanJudge& judge) {
  RunTotals.LinesRead = 0;
  TextReader list(kFileList);
  ShortString line;
  list.ReadLine(line);
  // Two lines parsed in place in turn: the current one and the one read after it.
  FileListLine lines[2];
  FileListLine* current = &lines[0];
  FileListLine* next = &lines[1];
  ParseListLine(line, *current);
  bool pairSeen = false;
  judge.Progress(0);
  for (;;) {
    judge.Progress(++RunTotals.LinesRead);
    if (!list.ReadLine(line)) line.clear();
    // Each line carries what the disk says of its file, so a copy that meets several others
    // is looked at once.
    ParseListLine(line, *next);
    if (IsDupePair(*current, *next)) {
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
    }
    if (list.AtEnd()) break;
  }
  list.Close();
  return pairSeen;
}
