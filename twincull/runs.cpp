#include "twincull/runs.h"

#include "twincull/areas.h"
#include "twincull/run_files.h"
#include "twincull/run_options.h"
#include "twincull/run_totals.h"
#include "twincull/sort_list.h"

void RunNonInteractive() {
  ResetRunTotals();
  PrepareRunFiles();
  RunTotals.Aborted = false;
  RunOptions.Interactive = false;
  BuildFileList();
  SortFileList();
  RemoveRunFiles();
}

void RunInteractive() {
  ResetRunTotals();
  PrepareRunFiles();
  RunTotals.Aborted = false;
  RunOptions.Interactive = true;
  BuildFileList();
  SortFileList();
  RemoveRunFiles();
}
