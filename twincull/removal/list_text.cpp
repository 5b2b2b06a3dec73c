/*
 * Turns a description list back into bytes and adds lines at its end, taking their line ending
 * from the list's first ended line.
 */
#include "twincull/removal/list_text.h"

namespace {

std::string LineEndOf(const DescriptionList& list) {
  for (const DescriptionList::Line& line : list.lines) {
    // Only a lone LF is kept as it is; CR or CR LF both give CR LF, and a list with no ended line
    // gets CR LF.
    if (!line.ending.empty()) return line.ending == "\n" ? "\n" : "\r\n";
  }
  return "\r\n";
}

}  // namespace

std::string ListBytes(const DescriptionList& list) {
  size_t size = list.tail.size();
  for (const DescriptionList::Line& line : list.lines) size += line.text.size() + line.ending.size();
  std::string bytes;
  bytes.reserve(size);
  for (const DescriptionList::Line& line : list.lines) bytes.append(line.text).append(line.ending);
  bytes.append(list.tail);
  return bytes;
}

void AppendLines(DescriptionList& list, const std::vector<std::string>& lines) {
  std::string lineEnd = LineEndOf(list);
  if (!list.lines.empty() && list.lines.back().ending.empty()) list.lines.back().ending = lineEnd;
  for (const std::string& line : lines) list.lines.push_back({line, lineEnd});
}
