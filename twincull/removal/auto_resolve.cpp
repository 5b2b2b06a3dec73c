#include "twincull/removal/auto_resolve.h"

#include "common/strings.h"
#include "twincull/filelist/area_ages.h"
#include "twincull/removal/delete_dupe.h"
#include "twincull/removal/rename_dupe.h"
#include "twincull/removal/rename_unique.h"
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

// A pair as the report names it: "PATH(SIZE,MM-DD-YYYY) dupe of PATH(SIZE,MM-DD-YYYY)", made in
// one buffer (a report may hold a million of them).
ShortString PairInReport(const FileListLine& chosen, const FileListLine& kept) {
  ShortString text;
  text.reserve(chosen.Path().size() + kept.Path().size() + 64);
  text += chosen.Path();
  AppendReportedFacts(chosen.Facts(), text);
  text += " dupe of ";
  text += kept.Path();
  AppendReportedFacts(kept.Facts(), text);
  return text;
}

// What a run that removes did with the copy, after its pair in the report.
ShortString OutcomeInReport(const FileOutcome& outcome, const ShortString& newName) {
  ShortString text;
  switch (outcome.kind) {
    case FileOutcome::Kind::kHeld:
      text = ", held in " + RunOptions.TempArea;
      break;
    case FileOutcome::Kind::kRemoved:
      text = ", deleted";
      break;
    case FileOutcome::Kind::kRenamed:
      text = ", renamed to " + newName;
      break;
    default:
      text = RunOptions.RenameInstead ? ", not renamed" : ", not removed";
      if (outcome.note.kind == OutcomeNote::Kind::kNone) return text;
      return text + ": " + outcome.note.Text();
  }
  // It went, but its list could not follow.
  if (outcome.note.kind != OutcomeNote::Kind::kNone) text += "; " + outcome.note.Text();
  return text;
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
  if (choice == AutoChoice::kBothLocked) {
    // Reporting only, every pair counts; a run that removes counts what went, and nothing did.
    if (RunOptions.ReportOnly) ++RunTotals.DuplicatesDeleted;
    ReportLine(PairInReport(first, second) + ", but both are locked!");
    return {};
  }
  const FileListLine& chosen = choice == AutoChoice::kFirstGoes ? first : second;
  const FileListLine& kept = choice == AutoChoice::kFirstGoes ? second : first;
  ShortString pair = PairInReport(chosen, kept);
  ShortString newName;
  FileOutcome outcome;
  if (RunOptions.RenameInstead) {
    newName = MakeUniqueName(chosen.name);
    outcome = RenameDupe(chosen, newName);
  } else {
    outcome = DeleteDupe(chosen);
  }
  // Reporting only, a pair counts as what would go; otherwise a copy counts once it went.
  if (RunOptions.ReportOnly || outcome.Dealt()) {
    ++RunTotals.DuplicatesDeleted;
    if (!RunOptions.RenameInstead) RunTotals.SpaceSaved += chosen.Facts().size;
  } else if (chosen.Path() != RunTotals.LastNotRemoved) {
    ++RunTotals.CopiesNotRemoved;
    RunTotals.LastNotRemoved = chosen.Path();
  }
  if (RunOptions.ReportOnly) {
    ReportLine(pair);
  } else if (RunOptions.Clean) {
    ReportLine(pair + OutcomeInReport(outcome, newName));
  }
  return outcome;
}
