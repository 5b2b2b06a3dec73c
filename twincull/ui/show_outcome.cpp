#include "twincull/ui/show_outcome.h"

#include "twincull/run/outcome_report.h"
#include "twincull/ui/locked_box.h"

bool ShowOutcome(const FileOutcome& outcome) {
  if (outcome.kind == FileOutcome::Kind::kLocked) ShowLockedBox();
  ReportNote(outcome.note);
  return outcome.Dealt();
}
