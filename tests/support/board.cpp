/*
 * Sets the run's global RunOptions and totals for board tests, and reads a board's area list into
 * the run's file list while capturing and discarding what that prints.
 */
#include "tests/support/board.h"

#include "twincull/filelist/area_line.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/options.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/list_progress.h"

void UseBoardSettings() {
  RunOptions = RunOptionsRecord{};
  RunOptions.ReportOnly = false;
  RunOptions.Interactive = false;
  RunOptions.LogFile = "T.LOG";
  RunOptions.ReportFile = "R.RPT";
  RunOptions.AreaListFile = "AREAS.CFG";
  ResetRunTotals();
}

// LoadOptions reads the working folder's configuration, so ReportOnly is forced false after it.
std::vector<AreaLine> BuildRemovingRun() {
  LoadOptions(std::vector<std::string>{});
  RunOptions.ReportOnly = false;
  std::vector<AreaLine> areas = CheckAreas();
  PrepareRunFiles();
  testing::internal::CaptureStdout();
  BuildFileListShown(areas);
  fflush(stdout);
  testing::internal::GetCapturedStdout();
  return areas;
}

void BoardTest::Build(const std::string& areaLines) {
  dir_.Write(RunOptions.AreaListFile, areaLines);
  PrepareRunFiles();
  Screen([] { BuildFileListShown(ReadAreaLines(RunOptions.AreaListFile)); });
}

// Keeps only the permission, setuid, setgid and sticky bits, dropping the file type.
mode_t BoardTest::Mode(const std::string& relative) const {
  struct stat st {};
  stat((dir_.path() / relative).c_str(), &st);
  return st.st_mode & 07777;
}
