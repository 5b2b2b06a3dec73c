#include "unnuke/record_listing.h"

#include <algorithm>
#include <string>

#include "common/dates.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/console.h"

namespace {

// A longer line would wrap at the screen's edge.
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
    // The description gives way to the path and whether it is held, never the other way round.
    platform::ConsoleWriteLine(
        (line + FirstDescriptionLine(record)).substr(0, std::max(kLineWidth, line.size())));
  }
  platform::ConsoleWriteLine(IntToText(static_cast<int32_t>(nuked.records.size())) + " records, " +
                             IntToText(held) + " held.");
}
