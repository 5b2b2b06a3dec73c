#include "unnuke/record_listing.h"

#include <algorithm>
#include <string>

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

// A longer line would wrap at a terminal's edge; a pipe or a file takes it whole.
constexpr size_t kLineWidth = 79;

// The entry line without the name before it.
ShortString FirstDescriptionLine(const NukedRecord& record) {
  if (record.entryLines.empty()) return "(no entry in its list)";
  const std::string& entry = record.entryLines.front();
  size_t space = entry.find(' ');
  size_t text =
      space == std::string::npos ? std::string::npos : entry.find_first_not_of(' ', space);
  return text == std::string::npos ? "" : Short(entry.substr(text));
}

}  // namespace

void ListRecords(const NukedList& nuked) {
  if (nuked.records.empty()) {
    platform::ConsoleWriteLine("No records in " + nuked.path + ".");
    return;
  }
  int held = 0;
  bool atTerminal = platform::KeyboardAttached();
  for (const NukedRecord& record : nuked.records) {
    ShortString heldCopy = HeldCopyOf(record);
    ShortString line = record.path;
    switch (StateOf(record)) {
      case HeldState::kReplaced:
        line += " replaced by a later one";
        break;
      case HeldState::kHeld:
        ++held;
        line += "(" + std::to_string(TotalSize(heldCopy)) + "," + FileDateText(heldCopy) + ") held";
        break;
      case HeldState::kInArea:
        line += " in its area, not held";
        break;
      case HeldState::kGone:
        line += " no longer held";
        break;
    }
    line += ": ";
    size_t pathAndState = line.size();
    line += FirstDescriptionLine(record);
    // The description gives way to the path and whether it is held, never the other way round.
    if (atTerminal) line = line.substr(0, std::max(kLineWidth, pathAndState));
    platform::ConsoleWriteLine(line);
  }
  size_t count = nuked.records.size();
  platform::ConsoleWriteLine(IntToText(static_cast<int32_t>(count)) +
                             (count == 1 ? " record, " : " records, ") + IntToText(held) +
                             " held.");
}
