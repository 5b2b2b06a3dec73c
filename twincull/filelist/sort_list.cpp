#include "twincull/filelist/sort_list.h"

#include "common/fatal.h"
#include "common/files.h"
#include "platform/command.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

void SortFileList() {
  WriteLog("Sort list");
  std::string tail = "/c " + RunOptions.SortProgram + " <" + platform::QuoteForShell(kFileList) +
                     " >" + platform::QuoteForShell(kSortedList);
  platform::CommandResult sort = platform::RunCommandTail(tail);
  if (sort.status != 0) {
    // A failed sort must not pass for an empty board: its output is thrown away, its words kept.
    for (const std::string& line : sort.lastLines) WriteLog(line);
    EraseFile(kSortedList);
  }
  EraseFile(kFileList);
  CheckIo(dos::Rename(kSortedList, kFileList), "rename", kSortedList);
}
