#include "twincull/filelist/description_reader.h"

#include "common/text_file.h"
#include "twincull/filelist/area_codes.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/run/file_outcome.h"
#include "twincull/run/run_totals.h"

OutcomeNote ReadDescriptionList(int area, dos::Directory& directory, const ShortString& listPath,
                                FileListObserver& observer) {
  ShortString code = AreaCodeOf(area);
  // Its own FILES.BBS is opened in the directory found for the run; an alternate list by path.
  bool own = listPath == directory.DosPath() + kDefaultDescriptionList;
  TextReader list;
  if (int error = own ? list.Open(directory, kDefaultDescriptionList) : list.Open(listPath)) {
    return OutcomeNote::NoList(listPath, error);
  }
  ListedNames names(list);
  ShortString name;
  while (names.Next(name)) {
    AppendToFileList(name, code);
    observer.FileListed();
    ++RunTotals.TotalFiles;
  }
  list.Close();
  return {};
}
