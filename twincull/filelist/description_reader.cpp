#include "twincull/filelist/description_reader.h"

#include "common/strings.h"
#include "common/text_file.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/run/run_totals.h"
#include "twincull/run/file_outcome.h"

OutcomeNote ReadDescriptionList(int area, dos::Directory& directory, const ShortString& listPath,
                                FileListObserver& observer) {
  ShortString code = AreaCodeOf(area);
  // Its own FILES.BBS is opened in the directory found for the run; an alternate list by path.
  bool own = listPath == directory.DosPath() + kDefaultDescriptionList;
  TextReader list;
  if (int error = own ? list.Open(directory, kDefaultDescriptionList) : list.Open(listPath)) {
    return OutcomeNote::NoList(listPath, error);
  }
  ShortString previousEntry;
  ShortString line;
  while (list.ReadLine(line, kNameField)) {
    ShortString start = UpperCase(line);
    if (!StartsInColumnOne(start) || start == previousEntry) continue;
    ShortString name = FirstWord(start);
    if (name.empty()) continue;
    AppendToFileList(name, code);
    previousEntry = start;
    observer.FileListed();
    ++RunTotals.TotalFiles;
  }
  list.Close();
  return {};
}
