#include "twincull/removal/delete_dupe.h"

#include "common/files.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/removal/folder_lists.h"
#include "twincull/removal/held_name.h"
#include "twincull/removal/kill_desc.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/removal/nuked_records.h"
#include "twincull/run/holding_area.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

namespace {

FileOutcome Kept(const OutcomeNote& note) {
  return {FileOutcome::Kind::kKept, note};
}

FileOutcome EraseFromArea(const FileListLine& file) {
  int error = dos::Delete(file.Path());
  // A file already gone (or a folder, which no list entry names) loses only its entries.
  if (error && error != dos::kFileNotFound && FileExists(file.Path()))
    return Kept(OutcomeNote::Failure("Unable to delete " + file.Path(), error));
  return {FileOutcome::Kind::kRemoved, {}};
}

// Moves the file whole to the holding area under a name nothing there has, its record (the path,
// and the lines its own list had) on disk before it moves. Any failure leaves the file, and
// nothing of it in the holding area.
FileOutcome HoldFile(const FileListLine& file, const ListRewrite& ownList) {
  // One look at the file: whether it is still there, and its name as its disk spells it (the
  // held copy keeps that spelling for unnuke).
  dos::DirEntry entry;
  int looked = dos::GetEntry(file.Path(), entry);
  if (looked ? !FileExists(file.Path()) : entry.attr == dos::kAttrDirectory) {
    // A file already gone has nothing to hold or record: only its stale entries go.
    return {FileOutcome::Kind::kRemoved, {}};
  }
  ShortString onDisk = looked ? file.name : Short(entry.name);
  // A holding area that is the file's own folder holds nothing: the file would only change its
  // name.
  ShortString heldName = onDisk;
  int error =
      dos::SameFile(RunOptions.TempArea, file.Dir()) ? dos::kOk : FreeHeldName(onDisk, heldName);
  if (!error && heldName.empty()) return Kept(OutcomeNote::NoNameLeft(file.Path()));
  ShortString held = RunOptions.TempArea + (error ? onDisk : heldName);
  dos::Replacement copy;
  if (!error) error = copy.Prepare(dos::Replacement::Kind::kNewFile, held, file.Path());
  if (error)
    return Kept(OutcomeNote::Failure("Unable to move " + file.Path() + " to " + held, error));
  std::vector<std::string> record = {PathLineOf(file.Path(), heldName)};
  record.insert(record.end(), ownList.removedLines.begin(), ownList.removedLines.end());
  NukedRecordWrite nuked;
  if ((error = nuked.Append(record))) {
    return Kept(OutcomeNote::Failure("Unable to write " + NukedListPath(), error));
  }
  if ((error = copy.Commit())) {
    (void)nuked.TakeBack();
    return Kept(OutcomeNote::Failure("Unable to move " + file.Path() + " to " + held, error));
  }
  FileOutcome erased = EraseFromArea(file);
  if (!erased.Dealt()) {
    // The file stays: so does nothing of it in the holding area.
    if (dos::Delete(held) == dos::kOk) (void)nuked.TakeBack();
    return erased;
  }
  return {FileOutcome::Kind::kHeld, {}};
}

}  // namespace

FileOutcome DeleteDupe(const FileListLine& file) {
  if (file.Facts().readOnly) return {FileOutcome::Kind::kLocked, {}};
  if (RunOptions.ReportOnly) return {FileOutcome::Kind::kReportOnly, {}};
  WriteLog("Delete: " + file.Path());
  // Every new list of the folder stands ready before the file is touched: after them, only
  // renames are left.
  FolderRewrite lists = RewriteFolderLists(file, KillDesc);
  if (const ListRewrite* failed = lists.Failed()) return Kept(failed->note);
  FileOutcome outcome =
      RunOptions.TempArea.empty() ? EraseFromArea(file) : HoldFile(file, lists.Own());
  if (!outcome.Dealt()) return outcome;
  outcome.note = lists.PutInPlace();
  // The file has gone: a list that still names it is finished at the next start.
  if (outcome.note.kind == OutcomeNote::Kind::kFailure) lists.LeaveWaiting();
  return outcome;
}
