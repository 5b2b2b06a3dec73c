#include "twincull/removal/kill_desc.h"

#include "twincull/filelist/areas.h"
#include "twincull/removal/continuation.h"
#include "twincull/removal/list_rewrite.h"
#include "twincull/run/log.h"
#include "twincull/removal/nuked_list.h"

void KillDesc(const ShortString& name, const ShortString& dir) {
  WriteLog("KillDesc(" + name + "," + dir + ")");
  ShortString listPath = DescriptionListPath(dir + "FILES.BBS");
  DescriptionList list;
  if (!ReadListForRewrite(listPath, list)) return;
  AddToNukedList(dir + name);
  std::optional<size_t> entry = FindEntryLine(list, name);
  // Without its entry the list keeps every line: there is nothing to write back.
  if (!entry) return ReportNoEntry(dir, name);
  auto first = list.lines.begin() + static_cast<std::ptrdiff_t>(*entry);
  auto end = first;
  AddToNukedList(end->text);
  for (++end; end != list.lines.end() && IsContinuationLine(Short(end->text)); ++end) {
    AddToNukedList(end->text);
  }
  list.lines.erase(first, end);
  ReplaceDescriptionList(listPath, list);
}
