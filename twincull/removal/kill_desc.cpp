/*
 * Builds the rewrite that drops a removed file's entry from its area's list: KillDesc gives
 * PrepareRewrite an edit that cuts each entry line with its continuation lines and collects them
 * as removedLines.
 */
#include "twincull/removal/kill_desc.h"

#include "twincull/removal/continuation.h"
#include "twincull/run/log.h"

std::vector<std::string> TakeOutEntry(DescriptionList& list, size_t entry) {
  auto first = list.lines.begin() + static_cast<std::ptrdiff_t>(entry);
  // Starts past the entry line, so only the lines below it are tested as continuation lines.
  auto end = first + 1;
  while (end != list.lines.end() && IsContinuationLine(Short(end->text))) ++end;
  std::vector<std::string> removed;
  for (auto line = first; line != end; ++line) removed.push_back(line->text);
  list.lines.erase(first, end);
  return removed;
}

ListRewrite KillDesc(const FileListLine& file) {
  WriteLog("KillDesc(" + file.name + "," + file.Dir() + ")");
  std::vector<std::string> removed;
  ListRewrite rewrite = PrepareRewrite(file, [&removed](DescriptionList& list, size_t entry) {
    std::vector<std::string> taken = TakeOutEntry(list, entry);
    removed.insert(removed.end(), taken.begin(), taken.end());
  });
  rewrite.removedLines = std::move(removed);
  return rewrite;
}
