/*
 * Deletes a run's temporary files, and starts a run with an empty file list.
 */
#include "twincull/filelist/run_files.h"

#include "common/fatal.h"
#include "common/files.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/byte_order_sort.h"

void RemoveRunFiles() {
  EraseFile(kAreaTable);
  EraseFile(kFileList);
  EraseFile(kAltListTable);
  EraseFile(kSortedList);
  RemoveSortParts();
  EraseFile(kViewOutput);
  ForgetAreaTables();
}

void PrepareRunFiles() {
  RemoveRunFiles();
  dos::File list;
  // Created here, so the list exists even when no area adds a line.
  CheckIo(list.Open(kFileList, dos::File::Mode::kCreate), "create", kFileList);
  CheckIo(list.Close(), "close", kFileList);
}
