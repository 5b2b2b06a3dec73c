#include "twincull/ui/pair_prompt.h"

#include <utility>

#include "platform/console.h"
#include "twincull/removal/auto_resolve.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/show_outcome.h"

namespace {

bool ResolveAutomatically(const FileListLine& first, const FileListLine& second) {
  PairOutcome result = AutoResolvePair(first, second);
  ShowOutcome(result.outcome);
  return result.firstGoes;
}

}  // namespace

bool PairPrompt(const FileListLine& first, const FileListLine& second) {
  if (!RunOptions.Interactive) return ResolveAutomatically(first, second);
  // Until the operator decides pairs here, an interactive run decides them as an unattended one
  // does, its messages scrolling up the frame's lower half.
  platform::Window(2, 12, 78, 20);
  platform::GotoXY(1, 9);
  // No report is framed in an interactive run, so its pairs add no lines to one.
  ShortString reportFile = std::exchange(RunOptions.ReportFile, "");
  bool firstGoes = ResolveAutomatically(first, second);
  RunOptions.ReportFile = reportFile;
  platform::Window(1, 1, platform::kScreenColumns, platform::kScreenRows);
  return firstGoes;
}
