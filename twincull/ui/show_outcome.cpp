/*
 * A locked file's box comes before the note's line; the answer is the outcome's own.
 */
#include "twincull/ui/show_outcome.h"

#include "twincull/ui/locked_box.h"
#include "twincull/ui/outcome_report.h"

bool ShowOutcome(const FileOutcome& outcome) {
  if (outcome.kind == FileOutcome::Kind::kLocked) ShowLockedBox();
  ReportNote(outcome.note);
  return outcome.Dealt();
}
