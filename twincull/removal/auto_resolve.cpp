#include "twincull/removal/auto_resolve.h"

#include "common/strings.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

// The date of a file as a number that orders chronologically ("00-00-0000" gives 0).
int32_t ChronologicalDate(const FileFacts& facts) {
  ShortString text = DateText(facts);  // MM-DD-YYYY
  return TextToInt(text.substr(6, 4)) * 10000 + TextToInt(text.substr(0, 2)) * 100 +
         TextToInt(text.substr(3, 2));
}

// Keeps the copy with the larger (keepLarger) or the smaller value; a tie removes the second.
AutoChoice KeepByOrder(int64_t first, int64_t second, bool keepLarger) {
  if (first == second) return AutoChoice::kSecondGoes;
  bool firstIsLarger = first > second;
  return firstIsLarger == keepLarger ? AutoChoice::kSecondGoes : AutoChoice::kFirstGoes;
}

AutoChoice PreferredChoice(const FileListLine& first, const FileListLine& second) {
  const FileFacts& f1 = first.Facts();
  const FileFacts& f2 = second.Facts();
  if (RunOptions.KeepOldest)
    return KeepByOrder(ChronologicalDate(f1), ChronologicalDate(f2), false);
  if (RunOptions.KeepNewest) return KeepByOrder(ChronologicalDate(f1), ChronologicalDate(f2), true);
  if (RunOptions.KeepOldestDir)
    return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), true);
  if (RunOptions.KeepNewestDir)
    return KeepByOrder(AreaAgeDays(first.area), AreaAgeDays(second.area), false);
  return RunOptions.DeleteFirst ? AutoChoice::kFirstGoes : AutoChoice::kSecondGoes;
}

// A copy as the report names it: "PATH(SIZE,MM-DD-YYYY)".
ShortString ReportedCopy(const FileListLine& copy) {
  return copy.Path() + ReportedFacts(copy.Facts());
}

}  // namespace

AutoChoice ChooseCopyToGo(const FileListLine& first, const FileListLine& second) {
  const FileFacts& f1 = first.Facts();
  const FileFacts& f2 = second.Facts();
  AutoChoice choice = PreferredChoice(first, second);
  // An empty (or vanished) copy is the one to go.
  if (f1.size == 0 && choice == AutoChoice::kSecondGoes) choice = AutoChoice::kFirstGoes;
  if (f2.size == 0 && choice == AutoChoice::kFirstGoes) choice = AutoChoice::kSecondGoes;
  if (f1.readOnly && choice == AutoChoice::kFirstGoes) choice = AutoChoice::kSecondGoes;
  if (f2.readOnly && choice == AutoChoice::kSecondGoes) choice = AutoChoice::kFirstGoes;
  if ((choice == AutoChoice::kFirstGoes ? f1 : f2).readOnly) return AutoChoice::kBothLocked;
  return choice;
}

FileOutcome AutoResolvePair(const FileListLine& first, const FileListLine& second,
                            AutoChoice choice) {
  // Every pair counts, whatever becomes of it.
  ++RunTotals.DuplicatesDeleted;
  if (choice == AutoChoice::kBothLocked) {
    ReportLine(ReportedCopy(first) + " dupe of " + ReportedCopy(second) + ", but both are locked!");
    return {};
  }
  const FileListLine& chosen = choice == AutoChoice::kFirstGoes ? first : second;
  const FileListLine& kept = choice == AutoChoice::kFirstGoes ? second : first;
  FileOutcome outcome;
  if (RunOptions.RenameInstead) {
    outcome = RenameWithoutAsking(chosen);
  } else {
    RunTotals.SpaceSaved += chosen.Facts().size;
    outcome = DeleteDupe(chosen);
  }
  // Only a report-only run writes it, and it has changed nothing since the copies were looked at.
  if (RunOptions.ReportOnly) ReportLine(ReportedCopy(chosen) + " dupe of " + ReportedCopy(kept));
  return outcome;
}
