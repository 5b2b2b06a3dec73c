#include "twincull/removal/delete_dupe.h"

#include "common/files.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

namespace {

// The file's name as its disk spells it: the held copy keeps that spelling for unnuke.
ShortString NameOnDisk(const FileListLine& file) {
  dos::DirEntry entry;
  return dos::GetEntry(file.Path(), entry) == dos::kOk ? Short(entry.name) : file.name;
}

// Erases the file, after a complete copy to the holding area when there is one.
FileOutcome RemoveFromArea(const FileListLine& file) {
  FileOutcome outcome{
      RunOptions.TempArea.empty() ? FileOutcome::Kind::kRemoved : FileOutcome::Kind::kHeld, {}};
  // A file already gone leaves only its entry to remove.
  if (!FileExists(file.Path())) return outcome;
  if (!RunOptions.TempArea.empty()) {
    ShortString held = RunOptions.TempArea + NameOnDisk(file);
    if (int error = dos::ReplaceWithCopy(held, file.Path())) {
      return {FileOutcome::Kind::kKept,
              OutcomeNote::Failure("Unable to move " + file.Path() + " to " + held, error)};
    }
  }
  int error = dos::Delete(file.Path());
  if (error && error != dos::kFileNotFound) {
    return {FileOutcome::Kind::kKept, OutcomeNote::Failure("Unable to delete " + file.Path(), error)};
  }
  return outcome;
}

// NUKED keeps the file's path and the lines its entry had, when its list could be read.
void RecordInNuked(const FileListLine& file, const ListRewrite& rewrite) {
  if (!rewrite.ListRead()) return;
  AddToNukedList(file.Path());
  for (const std::string& line : rewrite.removedLines) AddToNukedList(line);
}

}  // namespace

FileOutcome DeleteDupe(const FileListLine& file) {
  if (file.Facts().readOnly) return {FileOutcome::Kind::kLocked, {}};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Delete: " + file.Path());
  // The new list stands ready before the file is touched: after it, only a rename is left.
  ListRewrite rewrite = KillDesc(file);
  if (rewrite.Failed()) return {FileOutcome::Kind::kKept, rewrite.note};
  FileOutcome outcome = RemoveFromArea(file);
  if (!outcome.Dealt()) return outcome;
  RecordInNuked(file, rewrite);
  outcome.note = rewrite.PutInPlace();
  return outcome;
}
