#include "twincull/filelist/description_reader.h"

#include "common/screen.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/console.h"
#include "platform/console_backend.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/listed_names.h"
#include "twincull/filelist/file_list_writer.h"
#include "twincull/run/outcome_report.h"
#include "twincull/run/run_totals.h"


bool ReadDescriptionList(const ShortString& directory, const ShortString& code) {
  int area = AreaIndexOf(code);
  ShortString areaDirectory = AddTrailingBackslash(directory);
  ShortString listPath = SelectArea(area, areaDirectory);
  // FILES.BBS is opened in the area's directory as found for the run; an alternate list by its path.
  dos::Directory& found = AreaDirectoryOnDisk(area);
  bool inArea = listPath == areaDirectory + kDefaultDescriptionList && found.DosPath() == areaDirectory;
  TextReader list;
  if (int error = inArea ? list.Open(found, kDefaultDescriptionList) : list.Open(listPath)) {
    // On the screen it follows the directory; as plain lines it is a line of its own.
    platform::FinishPendingLine();
    ReportNote(OutcomeNote::NoList(listPath, error));
    return false;
  }
  ListedNames names(list);
  ShortString name;
  while (names.Next(name)) {
    AppendToFileList(name, code);
    SpinProgress();
    ++RunTotals.TotalFiles;
  }
  platform::ConsoleWrite("\r");
  list.Close();
  return true;
}
