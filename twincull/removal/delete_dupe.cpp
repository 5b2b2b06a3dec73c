#include "twincull/removal/delete_dupe.h"

#include "common/files.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

namespace {

// Erases the file, after a complete copy to the holding area when there is one.
FileOutcome RemoveFromArea(const FileListLine& file) {
  FileOutcome outcome{
      RunOptions.TempArea.empty() ? FileOutcome::Kind::kRemoved : FileOutcome::Kind::kHeld, {}};
  // A file already gone leaves only its entry to remove.
  if (!FileExists(file.path)) return outcome;
  if (!RunOptions.TempArea.empty()) {
    ShortString held = RunOptions.TempArea + file.name;
    if (int error = dos::ReplaceWithCopy(held, file.path)) {
      return {FileOutcome::Kind::kKept,
              OutcomeNote::Failure("Unable to move " + file.path + " to " + held, error)};
    }
  }
  int error = dos::Delete(file.path);
  if (error && error != dos::kFileNotFound) {
    return {FileOutcome::Kind::kKept, OutcomeNote::Failure("Unable to delete " + file.path, error)};
  }
  return outcome;
}

}  // namespace

FileOutcome DeleteDupe(const FileListLine& file) {
  if (file.Facts().readOnly) return {FileOutcome::Kind::kLocked, {}};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Delete: " + file.path);
  FileOutcome outcome = RemoveFromArea(file);
  if (outcome.Dealt()) outcome.note = KillDesc(file);
  return outcome;
}
