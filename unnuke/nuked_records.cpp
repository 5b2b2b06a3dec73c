/*
 * Reads the holding area's NUKED file into records and rebuilds its bytes without chosen records.
 * A path line starts each record, and the entry lines after it belong to that record. A later
 * record of the same name marks earlier ones replaced. Records point into `text` by line index, so
 * they must stay in step with it.
 */
#include "unnuke/nuked_records.h"

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/ascii.h"
#include "platform/dos_fs.h"
#include "twincull/removal/continuation.h"
#include "twincull/run/run_options.h"
#include "unnuke/list_text.h"

std::string NukedList::BytesWithout(const NukedRecord* leaving) const {
  std::vector<bool> dropped(text.lines.size(), false);
  for (const NukedRecord& record : records) {
    if (!record.restored && &record != leaving) continue;
    for (size_t i = 0; i < record.lineCount; ++i) dropped[record.firstLine + i] = true;
  }
  DescriptionList kept;
  for (size_t i = 0; i < text.lines.size(); ++i) {
    if (!dropped[i]) kept.lines.push_back(text.lines[i]);
  }
  kept.tail = text.tail;
  return ListBytes(kept);
}

// Gives the index just after the last '\' or '/', or after a drive "C:". "C:\FILES\A.ZIP" gives 9,
// "C:A.ZIP" gives 2 and "A.ZIP" gives 0.
size_t NameStart(const ShortString& path) {
  size_t separator = path.find_last_of("\\/");
  if (separator != ShortString::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// A first word that starts with a drive letter and colon, or that holds a slash of either kind,
// opens a record.
bool IsPathLine(const std::string& line) {
  ShortString word = FirstWord(Short(line));
  char letter = word.empty() ? '\0' : platform::AsciiUpper(word[0]);
  bool drive = word.size() >= 2 && word[1] == ':' && letter >= 'A' && letter <= 'Z';
  return drive || word.find_first_of("\\/") != ShortString::npos;
}

std::vector<NukedRecord> FindNukedRecords(const DescriptionList& text) {
  std::vector<NukedRecord> records;
  const auto& lines = text.lines;
  size_t i = 0;
  while (i < lines.size()) {
    if (!IsPathLine(lines[i].text)) {
      ++i;
      continue;
    }
    NukedRecord record;
    record.firstLine = i;
    record.path = Short(lines[i].text);
    record.directory = record.path.substr(0, NameStart(record.path));
    record.name = record.path.substr(NameStart(record.path));
    ++i;
    // A path line straight after it: the list had no entry for this file.
    if (i < lines.size() && !lines[i].text.empty() && !IsPathLine(lines[i].text)) {
      record.entryLines.push_back(lines[i++].text);
      while (i < lines.size() && IsContinuationLine(Short(lines[i].text))) {
        record.entryLines.push_back(lines[i++].text);
      }
    }
    record.lineCount = i - record.firstLine;
    records.push_back(std::move(record));
  }
  // Each removal of a name replaced the copy held before it: only the last record has its file.
  for (size_t r = 0; r < records.size(); ++r) {
    // Only names are compared, not directories, because HeldCopyOf keeps one held copy per name in
    // the holding area.
    for (size_t later = r + 1; later < records.size() && !records[r].replaced; ++later) {
      records[r].replaced = UpperCase(records[later].name) == UpperCase(records[r].name);
    }
  }
  return records;
}

NukedList ReadNukedList() {
  NukedList nuked;
  nuked.path = RunOptions.TempArea + "NUKED";
  // Only a holding area without NUKED has no records; one that cannot be reached says why.
  dos::DirEntry entry;
  int error = dos::GetEntry(nuked.path, entry);
  // A missing NUKED gives an empty list whose path is still set, so the listing can name it.
  if (error == dos::kFileNotFound) return nuked;
  CheckIo(error, "open", nuked.path);
  nuked.text = ReadDescriptionFile(nuked.path);
  nuked.records = FindNukedRecords(nuked.text);
  return nuked;
}

ShortString HeldCopyOf(const NukedRecord& record) {
  return RunOptions.TempArea + record.name;
}
