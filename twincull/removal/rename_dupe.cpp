#include "twincull/removal/rename_dupe.h"

#include "platform/dos_fs.h"
#include "twincull/removal/rename_in_desc.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

FileOutcome RenameDupe(const FileListLine& file, const ShortString& newName) {
  // A listed name is never given twice.
  if (newName.empty()) return {FileOutcome::Kind::kKept, OutcomeNote::NoNameLeft(file.Path())};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Rename: " + file.Path() + " to " + newName);
  // The new list stands ready before the file is touched: after it, only a rename is left.
  ListRewrite rewrite = RenameInDesc(file, newName);
  if (rewrite.Failed()) return {FileOutcome::Kind::kKept, rewrite.note};
  ShortString renamed = file.Dir() + newName;
  if (int error = dos::Rename(file.Path(), renamed)) {
    return {FileOutcome::Kind::kKept,
            OutcomeNote::Failure("Unable to rename " + file.Path() + " to " + newName, error)};
  }
  OutcomeNote note = rewrite.PutInPlace();
  // A list that cannot take the new name gives the file its old name back.
  if (note.kind == OutcomeNote::Kind::kFailure && dos::Rename(renamed, file.Path()) == dos::kOk) {
    return {FileOutcome::Kind::kKept, note};
  }
  return {FileOutcome::Kind::kRenamed, note};
}

FileOutcome RenameWithoutAsking(const FileListLine& file) {
  return RenameDupe(file, MakeUniqueName(file.name));
}
