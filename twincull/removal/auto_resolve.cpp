#include "twincull/removal/auto_resolve.h"

#include "common/strings.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/log.h"
#include "twincull/run/outcome_report.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

enum class Choice { kFirst, kSecond };

// The date of a file as a number that orders chronologically ("00-00-0000" gives 0).
int32_t ChronologicalDate(const FileFacts& facts) {
  ShortString text = DateText(facts);  // MM-DD-YYYY
  return TextToInt(text.substr(6, 4)) * 10000 + TextToInt(text.substr(0, 2)) * 100 +
         TextToInt(text.substr(3, 2));
}

// Keeps the copy with the larger (keepLarger) or the smaller value; a tie removes the second.
Choice KeepByOrder(int64_t first, int64_t second, bool keepLarger) {
  if (first == second) return Choice::kSecond;
  bool firstIsLarger = first > second;
  return firstIsLarger == keepLarger ? Choice::kSecond : Choice::kFirst;
}

Choice PreferredChoice(const FileListLine& first, const FileListLine& second) {
  const FileFacts& f1 = first.Facts();
  const FileFacts& f2 = second.Facts();
  if (RunOptions.KeepOldest) return KeepByOrder(ChronologicalDate(f1), ChronologicalDate(f2), false);
  if (RunOptions.KeepNewest) return KeepByOrder(ChronologicalDate(f1), ChronologicalDate(f2), true);
  if (RunOptions.KeepOldestDir) return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), true);
  if (RunOptions.KeepNewestDir) return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), false);
  return RunOptions.DeleteFirst ? Choice::kFirst : Choice::kSecond;
}

// A copy as the report names it: "PATH(SIZE,MM-DD-YYYY)".
ShortString ReportedCopy(const FileListLine& copy) {
  return copy.Path() + ReportedFacts(copy.Facts());
}

}  // namespace

PairOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second) {
  const FileFacts& f1 = first.Facts();
  const FileFacts& f2 = second.Facts();
  WriteLog(first.text + " = " + second.text);
  Choice choice = PreferredChoice(first, second);
  // An empty (or vanished) copy is the one to go.
  if (f1.size == 0 && choice == Choice::kSecond) choice = Choice::kFirst;
  if (f2.size == 0 && choice == Choice::kFirst) choice = Choice::kSecond;
  if (f1.readOnly && choice == Choice::kFirst) choice = Choice::kSecond;
  if (f2.readOnly && choice == Choice::kSecond) choice = Choice::kFirst;
  const FileListLine& chosen = choice == Choice::kFirst ? first : second;
  const FileListLine& kept = choice == Choice::kFirst ? second : first;
  PairOutcome result;
  if (chosen.Facts().readOnly) {
    ReportLine(ReportedCopy(first) + " dupe of " + ReportedCopy(second) + ", but both are locked!");
  } else {
    ShortString action = RunOptions.RenameInstead ? "Renaming: " : "Removing: ";
    ShowAndLog(action + chosen.Path());
    result.firstGoes = choice == Choice::kFirst;
    if (RunOptions.RenameInstead) {
      result.outcome = RenameWithoutAsking(chosen);
    } else {
      RunTotals.SpaceSaved += chosen.Facts().size;
      result.outcome = DeleteDupe(chosen);
    }
    // Only a report-only run writes it, and it has changed nothing since the copies were looked at.
    if (RunOptions.ReportOnly) ReportLine(ReportedCopy(chosen) + " dupe of " + ReportedCopy(kept));
  }
  ++RunTotals.DuplicatesDeleted;
  return result;
}
