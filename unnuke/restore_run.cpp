/*
 * Drives the restore form over NUKED. Patterns that match nothing are told first. Then each
 * matched record is planned in file order and, unless -R is given, restored, with totals at the
 * end. Every line goes to both console and log. A restored record is marked in `nuked`, so later
 * rewrites of NUKED leave it out as well.
 */
#include "unnuke/restore_run.h"

#include "common/strings.h"
#include "platform/console.h"
#include "twincull/run/log.h"
#include "unnuke/record_patterns.h"
#include "unnuke/restore_plan.h"
#include "unnuke/restore_record.h"

namespace {

// With -R, `restored` counts records that would be restored, and `failed` stays zero.
struct Totals {
  int restored = 0;
  int skipped = 0;
  int failed = 0;
};

// Every line of a restore goes to the screen and to the log.
void Tell(const ShortString& text) {
  platform::ConsoleWriteLine(text);
  WriteLog(text);
}

bool MatchesAny(const std::vector<ShortString>& patterns, const NukedRecord& record) {
  for (const ShortString& pattern : patterns) {
    if (MatchesPattern(pattern, record)) return true;
  }
  return false;
}

void ReportUnmatchedPatterns(const NukedList& nuked, const std::vector<ShortString>& patterns) {
  for (const ShortString& pattern : patterns) {
    bool matched = false;
    for (const NukedRecord& record : nuked.records)
      matched = matched || MatchesPattern(pattern, record);
    if (!matched) Tell("No record matches \"" + pattern + "\"");
  }
}

// Where the record's lines go, for the line that announces it.
ShortString WhatGoesWhere(const NukedRecord& record, const RestorePlan& plan) {
  if (record.entryLines.empty()) return record.path + " (no entry to list)";
  return record.path + ", entry to " + plan.listPath + (plan.listExists ? "" : " (a new list)");
}

void RestoreOne(NukedRecord& record, NukedList& nuked, const std::vector<AreaLine>& areas,
                bool reportOnly, Totals& totals) {
  PlanOrSkip planned = PlanRestore(record, areas);
  if (!planned.plan) {
    Tell("Skipped: " + record.path + ": " + planned.skipReason);
    ++totals.skipped;
    return;
  }
  // Report-only stops after planning, which changes nothing, so -R leaves every file and list as
  // it was.
  if (reportOnly) {
    Tell("Would restore: " + WhatGoesWhere(record, *planned.plan));
    ++totals.restored;
    return;
  }
  Tell("Restoring: " + WhatGoesWhere(record, *planned.plan));
  RestoreResult result = RestoreRecord(record, *planned.plan, nuked);
  if (result.Restored()) {
    ++totals.restored;
    return;
  }
  // A failed record stays in NUKED. Its failure is told, and so is each step that could not be
  // taken back.
  ++totals.failed;
  Tell(result.failure.Text());
  for (const OutcomeNote& note : result.undoFailures) Tell(note.Text());
}

}  // namespace

void RestoreMatching(NukedList& nuked, const std::vector<AreaLine>& areas,
                     const UnnukeRequest& request) {
  ReportUnmatchedPatterns(nuked, request.patterns);
  Totals totals;
  for (NukedRecord& record : nuked.records) {
    if (MatchesAny(request.patterns, record))
      RestoreOne(record, nuked, areas, request.reportOnly, totals);
  }
  ShortString summary = IntToText(totals.restored) +
                        (request.reportOnly ? " would be restored, " : " restored, ") +
                        IntToText(totals.skipped) + " skipped";
  // The failed count appears only when nonzero, as in "3 restored, 1 skipped, 2 failed."
  if (totals.failed > 0) summary += ", " + IntToText(totals.failed) + " failed";
  Tell(summary + ".");
}
