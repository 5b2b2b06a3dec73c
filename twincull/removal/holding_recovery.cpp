#include "twincull/removal/holding_recovery.h"

#include <algorithm>
#include <optional>

#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/removal/list_text.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/removal/nuked_records.h"
#include "twincull/removal/record_area.h"
#include "twincull/run/holding_area.h"
#include "twincull/run/run_options.h"

namespace {

void Tell(std::vector<ShortString>& told, const OutcomeNote& note) {
  if (note.kind != OutcomeNote::Kind::kNone) told.push_back(note.Text());
}

void DropStoppedCopies(std::vector<ShortString>& told) {
  for (const std::string& copy :
       dos::LeftCopies(dos::Replacement::Kind::kNewFile, NukedListPath())) {
    if (int error = dos::Delete(copy)) {
      Tell(told, OutcomeNote::Failure("Unable to delete " + copy, error));
    } else {
      told.push_back("Dropped a stopped copy: " + copy);
    }
  }
}

// Puts the record's lines back at the end of its area's list when the list has no entry for it;
// false when they were to go back and could not, or no AREA line says where, or they would put
// back an entry naming nothing (the record is then kept).
bool ListAgain(const NukedRecord& record, const std::vector<AreaLine>& areas,
               std::vector<ShortString>& told) {
  if (record.entryLines.empty()) return true;
  std::optional<AreaLine> area = AreaOfDirectory(areas, record.directory);
  if (!area || !EntryNamesFile(record)) return false;
  ShortString listPath = area->ListPath();
  DescriptionList list = FileExists(listPath) ? ReadDescriptionFile(listPath) : DescriptionList{};
  if (FindEntryLine(list, record.name)) return true;
  AppendLines(list, record.entryLines);
  ListRewrite rewrite = PrepareListBytes(listPath, ListBytes(list));
  OutcomeNote note = rewrite.Failed() ? rewrite.note : rewrite.PutInPlace();
  if (note.kind == OutcomeNote::Kind::kFailure) {
    Tell(told, note);
    return false;
  }
  told.push_back("Listed " + record.path + " again in " + listPath);
  return true;
}

// NUKED without the records marked restored; false (said why) when it could not be replaced.
bool ReplaceNuked(const NukedList& nuked, std::vector<ShortString>& told) {
  std::string bytes = nuked.BytesWithout(nullptr);
  OutcomeNote note;
  // A NUKED left with nothing in it goes, as unnuke lets it go.
  if (bytes.empty()) {
    if (int error = dos::Delete(nuked.path))
      note = OutcomeNote::Failure("Unable to delete " + nuked.path, error);
  } else {
    ListRewrite rewrite = PrepareListBytes(nuked.path, bytes);
    note = rewrite.Failed() ? rewrite.note : rewrite.PutInPlace();
  }
  Tell(told, note);
  return note.kind == OutcomeNote::Kind::kNone;
}

// NUKED as read (no records when there is none); nothing when the holding area is missing, or
// when NUKED cannot be read, which is told when `tell`.
std::optional<NukedList> ReadableNuked(bool tell, std::vector<ShortString>& told) {
  ShortString path = NukedListPath();
  dos::File file;
  int error = file.Open(path, dos::File::Mode::kRead);
  (void)file.Close();
  if (error == dos::kFileNotFound) return NukedList{path, {}, {}};
  if (error == dos::kPathNotFound) return std::nullopt;
  if (error) {
    if (tell) Tell(told, OutcomeNote::Failure("Unable to read " + path, error));
    return std::nullopt;
  }
  return ReadNukedList();
}

}  // namespace

void FinishHoldingArea(const std::vector<AreaLine>& areas, std::vector<ShortString>& told) {
  if (RunOptions.TempArea.empty()) return;
  DropStoppedCopies(told);
  // A NUKED that cannot be read is told of with what the holding area lacks.
  std::optional<NukedList> read = ReadableNuked(false, told);
  if (!read) return;
  NukedList& nuked = *read;
  std::vector<ShortString> dropped;
  for (NukedRecord& record : nuked.records) {
    if (StateOf(record) != HeldState::kInArea || !ListAgain(record, areas, told)) continue;
    // Taken out of the list below, as a restored record is.
    record.restored = true;
    dropped.push_back(record.path);
  }
  if (dropped.empty() || !ReplaceNuked(nuked, told)) return;
  for (const ShortString& path : dropped) {
    told.push_back("Dropped the record of " + path + ": in its area, not held");
  }
}

void TellWhatHoldingAreaLacks(std::vector<ShortString>& told) {
  if (RunOptions.TempArea.empty()) return;
  std::optional<NukedList> read = ReadableNuked(true, told);
  if (!read) return;
  const NukedList& nuked = *read;
  for (const NukedRecord& record : nuked.records) {
    if (StateOf(record) == HeldState::kGone)
      told.push_back("Record without its held copy: " + record.path);
  }
  dos::FindSearch search;
  dos::DirEntry entry;
  for (int error = search.First(RunOptions.TempArea + "*.*", dos::kAttrAnyEntry, entry);
       error == dos::kOk; error = search.Next(entry)) {
    if (entry.attr & dos::kAttrDirectory || UpperCase(entry.name) == kNukedList) continue;
    bool recorded =
        std::any_of(nuked.records.begin(), nuked.records.end(), [&](const NukedRecord& record) {
          return !record.replaced && UpperCase(record.heldName) == UpperCase(entry.name);
        });
    if (!recorded) told.push_back("Held without a record: " + RunOptions.TempArea + entry.name);
  }
}
