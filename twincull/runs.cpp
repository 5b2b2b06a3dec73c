#include "twincull/runs.h"

#include "twincull/run_files.h"
#include "twincull/run_options.h"
#include "twincull/run_totals.h"

void RunNonInteractive() {
  ResetRunTotals();
  PrepareRunFiles();
  RunTotals.Aborted = false;
  RunOptions.Interactive = false;
  RemoveRunFiles();
}

void RunInteractive() {
  ResetRunTotals();
  PrepareRunFiles();
  RunTotals.Aborted = false;
  RunOptions.Interactive = true;
  RemoveRunFiles();
}
