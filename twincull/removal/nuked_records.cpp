#include "twincull/removal/nuked_records.h"

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/ascii.h"
#include "platform/dos_fs.h"
#include "twincull/removal/continuation.h"
#include "twincull/removal/list_text.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/run/holding_area.h"
#include "twincull/run/run_options.h"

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

size_t NameStart(const ShortString& path) {
  size_t separator = path.find_last_of("\\/");
  if (separator != ShortString::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

bool IsPathLine(const std::string& line) {
  ShortString word = FirstWord(Short(line));
  char letter = word.empty() ? '\0' : platform::AsciiUpper(word[0]);
  bool drive = word.size() >= 2 && word[1] == ':' && letter >= 'A' && letter <= 'Z';
  return drive || word.find_first_of("\\/") != ShortString::npos;
}

namespace {

constexpr char kHeldMark[] = " (held as ";

// The held name of a marked path line's name part ("FOO.ZIP (held as FOO~1.ZIP)"); empty when it
// carries no mark.
ShortString MarkedName(const ShortString& namePart) {
  size_t space = namePart.find(' ');
  if (space == ShortString::npos || namePart.compare(space, sizeof kHeldMark - 1, kHeldMark) != 0 ||
      !namePart.ends_with(")")) {
    return {};
  }
  ShortString held = namePart.substr(space + sizeof kHeldMark - 1);
  held.pop_back();
  return held.find_first_of(" \\/") == ShortString::npos ? held : ShortString{};
}

}  // namespace

std::string PathLineOf(const ShortString& path, const ShortString& heldName) {
  // A copy held under its name as its disk spells it needs no mark: names are found in any case.
  if (UpperCase(heldName) == UpperCase(path.substr(NameStart(path)))) return path;
  return path + kHeldMark + heldName + ")";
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
    ShortString line = Short(lines[i].text);
    size_t nameStart = NameStart(line);
    record.heldName = MarkedName(line.substr(nameStart));
    record.path = record.heldName.empty() ? line : line.substr(0, line.find(' ', nameStart));
    record.directory = record.path.substr(0, nameStart);
    record.name = record.path.substr(nameStart);
    if (record.heldName.empty()) record.heldName = record.name;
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
  // Of records that name one held copy, only the last has it: removals used to hold a later copy
  // of a name in the place of the earlier one, and a held name given up may be given again.
  for (size_t r = 0; r < records.size(); ++r) {
    for (size_t later = r + 1; later < records.size() && !records[r].replaced; ++later) {
      records[r].replaced = UpperCase(records[later].heldName) == UpperCase(records[r].heldName);
    }
  }
  return records;
}

NukedList ReadNukedList() {
  NukedList nuked;
  nuked.path = NukedListPath();
  // Only a holding area without NUKED has no records; one that cannot be reached says why.
  dos::DirEntry entry;
  int error = dos::GetEntry(nuked.path, entry);
  if (error == dos::kFileNotFound) return nuked;
  CheckIo(error, "open", nuked.path);
  nuked.text = ReadDescriptionFile(nuked.path);
  nuked.records = FindNukedRecords(nuked.text);
  return nuked;
}

bool EntryNamesFile(const NukedRecord& record) {
  DescriptionList entry;
  entry.lines.push_back({record.entryLines.front(), ""});
  return FindEntryLine(entry, record.name).has_value();
}

ShortString HeldCopyOf(const NukedRecord& record) {
  return RunOptions.TempArea + record.heldName;
}

HeldState StateOf(const NukedRecord& record) {
  if (record.replaced) return HeldState::kReplaced;
  if (FileExists(HeldCopyOf(record))) return HeldState::kHeld;
  return FileExists(record.path) ? HeldState::kInArea : HeldState::kGone;
}
