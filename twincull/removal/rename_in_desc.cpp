/*
 * Renames a file's entry in its area's list: RenameInDesc hands PrepareRewrite an edit that
 * rewrites each entry line through RenamedEntryLine.
 */
#include "twincull/removal/rename_in_desc.h"

#include "common/strings.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/run/log.h"

ShortString RenamedEntryLine(const ShortString& line, const ShortString& oldName,
                             const ShortString& newName) {
  // An entry found without regard to case keeps its column the same way.
  if (UpperCase(line.substr(0, kNameField)) == UpperCase(NameField(oldName))) {
    return NameField(newName) + line.substr(kNameField);
  }
  size_t space = line.find(' ');
  return NameField(newName) + (space == ShortString::npos ? "" : line.substr(space));
}

ListRewrite RenameInDesc(const FileListLine& file, const ShortString& newName) {
  WriteLog("RenameInDesc(" + file.name + "," + newName + "," + file.Dir() + ")");
  return PrepareRewrite(file, [&](DescriptionList& list, size_t entry) {
    std::string& text = list.lines[entry].text;
    text = RenamedEntryLine(text, file.name, newName);
  });
}
