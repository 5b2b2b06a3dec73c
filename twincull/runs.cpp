/*
 * Each of the two functions runs one whole pass: reset the totals, prepare the run files, set
 * Interactive, build and sort the file list, then remove the run files. Only the unattended pass
 * draws the progress screen and window first.
 */
#include "twincull/runs.h"

#include "common/screen.h"
#include "platform/console.h"
#include "screens/screen_images.h"
#include "twincull/areas.h"
#include "twincull/dialogs.h"
#include "twincull/run_files.h"
#include "twincull/run_options.h"
#include "twincull/run_totals.h"
#include "twincull/sort_list.h"

void RunNonInteractive() {
  ResetRunTotals();
  PrepareRunFiles();
  RunTotals.Aborted = false;
  RunOptions.Interactive = false;
  ShowScreenImage(ProgressScreen);
  StampVersion();
  platform::Window(2, 6, 77, 20);
  platform::SetTextAttr(0x1A);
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
