#include "twincull/removal/auto_resolve.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/log.h"
#include "twincull/run/outcome_report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

enum class Choice { kFirst, kSecond };

// The date of a file as a number that orders chronologically ("00-00-0000" gives 0).
int32_t ChronologicalDate(const ShortString& path) {
  ShortString text = FileDateText(path);  // MM-DD-YYYY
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
  const ShortString& p1 = first.path;
  const ShortString& p2 = second.path;
  if (RunOptions.KeepOldest) return KeepByOrder(ChronologicalDate(p1), ChronologicalDate(p2), false);
  if (RunOptions.KeepNewest) return KeepByOrder(ChronologicalDate(p1), ChronologicalDate(p2), true);
  if (RunOptions.KeepOldestDir) return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), true);
  if (RunOptions.KeepNewestDir) return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), false);
  return RunOptions.DeleteFirst ? Choice::kFirst : Choice::kSecond;
}

ShortString SizeAndDate(const ShortString& path) {
  return "(" + std::to_string(TotalSize(path)) + "," + FileDateText(path) + ")";
}

}  // namespace

PairOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second) {
  const ShortString& p1 = first.path;
  const ShortString& p2 = second.path;
  WriteLog(first.text + " = " + second.text);
  Choice choice = PreferredChoice(first, second);
  // An empty (or vanished) copy is the one to go.
  if (TotalSize(p1) == 0 && choice == Choice::kSecond) choice = Choice::kFirst;
  if (TotalSize(p2) == 0 && choice == Choice::kFirst) choice = Choice::kSecond;
  if (IsReadOnly(p1) && choice == Choice::kFirst) choice = Choice::kSecond;
  if (IsReadOnly(p2) && choice == Choice::kSecond) choice = Choice::kFirst;
  const FileListLine& chosen = choice == Choice::kFirst ? first : second;
  const ShortString& removed = chosen.path;
  const ShortString& kept = choice == Choice::kFirst ? p2 : p1;
  PairOutcome result;
  if (IsReadOnly(removed)) {
    AppendLine(RunOptions.ReportFile,
               p1 + SizeAndDate(p1) + " dupe of " + p2 + SizeAndDate(p2) + ", but both are locked!");
  } else {
    ShortString action = RunOptions.RenameInstead ? "Renaming: " : "Removing: ";
    ShowAndLog(action + removed);
    result.firstGoes = choice == Choice::kFirst;
    if (RunOptions.RenameInstead) {
      result.outcome = RenameWithoutAsking(chosen);
    } else {
      RunTotals.SpaceSaved += TotalSize(removed);
      result.outcome = DeleteDupe(chosen);
    }
    if (RunOptions.ReportOnly) {
      AppendLine(RunOptions.ReportFile, removed + SizeAndDate(removed) + " dupe of " + kept + SizeAndDate(kept));
    }
  }
  ++RunTotals.DuplicatesDeleted;
  return result;
}
