#include "twincull/removal/rename_dupe.h"

#include "platform/dos_fs.h"
#include "twincull/removal/folder_lists.h"
#include "twincull/removal/rename_in_desc.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

FileOutcome RenameDupe(const FileListLine& file, const ShortString& newName) {
  // A listed name is never given twice.
  if (newName.empty()) return {FileOutcome::Kind::kKept, OutcomeNote::NoNameLeft(file.Path())};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Rename: " + file.Path() + " to " + newName);
  // Every new list of the folder stands ready before the file is touched: after them, only
  // renames are left.
  FolderRewrite rewrite = RewriteFolderLists(
      file, [&newName](const FileListLine& line) { return RenameInDesc(line, newName); });
  if (const ListRewrite* failed = rewrite.Failed()) return {FileOutcome::Kind::kKept, failed->note};
  ShortString renamed = file.Dir() + newName;
  if (int error = dos::Rename(file.Path(), renamed)) {
    return {FileOutcome::Kind::kKept,
            OutcomeNote::Failure("Unable to rename " + file.Path() + " to " + newName, error)};
  }
  OutcomeNote note = rewrite.PutInPlace();
  // Lists that cannot take the new name give the file its old name back, unless another list
  // of its folder took it already.
  if (note.kind == OutcomeNote::Kind::kFailure && rewrite.NothingPut() &&
      dos::Rename(renamed, file.Path()) == dos::kOk) {
    return {FileOutcome::Kind::kKept, note};
  }
  // The file keeps its new name: a list that still has the old one is finished at the next start.
  if (note.kind == OutcomeNote::Kind::kFailure) rewrite.LeaveWaiting();
  return {FileOutcome::Kind::kRenamed, note};
}

FileOutcome RenameWithoutAsking(const FileListLine& file) {
  return RenameDupe(file, MakeUniqueName(file.name));
}
