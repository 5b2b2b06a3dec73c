#include "twincull/removal/rename_in_desc.h"

#include "common/strings.h"
#include "twincull/filelist/areas.h"
#include "twincull/removal/list_rewrite.h"
#include "twincull/run/log.h"

namespace {
constexpr size_t kNameField = 12;

ShortString NameField(const ShortString& name) {
  return (name + ShortString(kNameField, ' ')).substr(0, kNameField);
}
}  // namespace

ShortString RenamedEntryLine(const ShortString& line, const ShortString& oldName,
                             const ShortString& newName) {
  // An entry found without regard to case keeps its column the same way.
  if (UpperCase(line.substr(0, kNameField)) == UpperCase(NameField(oldName))) {
    return NameField(newName) + line.substr(kNameField);
  }
  size_t space = line.find(' ');
  return NameField(newName) + (space == ShortString::npos ? "" : line.substr(space));
}

void RenameInDesc(const ShortString& oldName, const ShortString& newName, const ShortString& dir) {
  WriteLog("RenameInDesc(" + oldName + "," + newName + "," + dir + ")");
  ShortString listPath = DescriptionListPath(dir + "FILES.BBS");
  DescriptionList list;
  if (!ReadListForRewrite(listPath, list)) return;
  std::optional<size_t> entry = FindEntryLine(list, oldName);
  if (!entry) return ReportNoEntry(dir, oldName);
  std::string& text = list.lines[*entry].text;
  text = RenamedEntryLine(text, oldName, newName);
  ReplaceDescriptionList(listPath, list);
}
