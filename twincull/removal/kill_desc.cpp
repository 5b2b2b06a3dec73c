#include "twincull/removal/kill_desc.h"

#include "twincull/removal/continuation.h"
#include "twincull/removal/list_rewrite.h"
#include "twincull/removal/nuked_list.h"
#include "twincull/run/log.h"

OutcomeNote KillDesc(const FileListLine& file) {
  WriteLog("KillDesc(" + file.name + "," + file.dir + ")");
  OutcomeNote note = RewriteEntry(file, [&file](DescriptionList& list, size_t entry) {
    AddToNukedList(file.path);
    auto first = list.lines.begin() + static_cast<std::ptrdiff_t>(entry);
    auto end = first;
    AddToNukedList(end->text);
    for (++end; end != list.lines.end() && IsContinuationLine(Short(end->text)); ++end) {
      AddToNukedList(end->text);
    }
    list.lines.erase(first, end);
  });
  // A list without the entry still records the file that went.
  if (note.kind == OutcomeNote::Kind::kNoEntry) AddToNukedList(file.path);
  return note;
}
