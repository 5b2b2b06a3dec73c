#include "twincull/removal/rename_dupe.h"

#include "platform/dos_fs.h"
#include "twincull/removal/rename_in_desc.h"
#include "twincull/removal/rename_unique.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

FileOutcome RenameDupe(const FileListLine& file, const ShortString& newName) {
  // A listed name is never given twice.
  if (newName.empty()) return {FileOutcome::Kind::kKept, OutcomeNote::NoNameLeft(file.path)};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Rename: " + file.path + " to " + newName);
  if (int error = dos::Rename(file.path, file.dir + newName)) {
    return {FileOutcome::Kind::kKept,
            OutcomeNote::Failure("Unable to rename " + file.path + " to " + newName, error)};
  }
  return {FileOutcome::Kind::kRenamed, RenameInDesc(file, newName)};
}

FileOutcome RenameWithoutAsking(const FileListLine& file) {
  return RenameDupe(file, MakeUniqueName(file.name));
}
