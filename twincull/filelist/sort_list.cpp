#include "twincull/filelist/sort_list.h"

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/command.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/byte_order_sort.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/log.h"
#include "twincull/run/run_options.h"

namespace {

// SORT or SORT.EXE without switches: byte order, which the program does itself.
bool IsPlainSort(const ShortString& program) {
  ShortString name = UpperCase(CleanText(program));
  return name == "SORT" || name == "SORT.EXE";
}

void SortByCommand() {
  std::string tail = "/c " + RunOptions.SortProgram + " <" + platform::QuoteForShell(kFileList) +
                     " >" + platform::QuoteForShell(kSortedList);
  platform::CommandResult sort = platform::RunCommandTail(tail);
  if (sort.status != 0) {
    // A failed sort must not pass for an empty board: its output is thrown away, its words kept.
    for (const std::string& line : sort.lastLines) WriteLog(line);
    EraseFile(kSortedList);
  }
}

}  // namespace

void SortFileList(size_t partBytes) {
  WriteLog("Sort list");
  if (IsPlainSort(RunOptions.SortProgram)) {
    SortByByteOrder(kFileList, kSortedList, partBytes);
  } else {
    SortByCommand();
  }
  EraseFile(kFileList);
  CheckIo(dos::Rename(kSortedList, kFileList), "rename", kSortedList);
}
