/*
 * Gives each removal test its own clock, fresh run options writing to T.LOG and R.RPT, and zeroed
 * totals, then undoes the hooks afterwards; Build writes an area list and reads the board into the
 * run's file list, with its screen output captured.
 */
#include "tests/support/removal_board.h"

#include "platform/dos_fs.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

void RemovalTest::SetUp() {
  platform::SetClock(&clock_);
  RunOptions = RunOptionsRecord{};
  RunOptions.ReportOnly = false;
  RunOptions.Interactive = false;
  RunOptions.LogFile = "T.LOG";
  RunOptions.ReportFile = "R.RPT";
  ResetRunTotals();
}

void RemovalTest::TearDown() {
  // Report lines a test gathered go to its own report, not the next test's.
  FlushReport();
  dos::SetFaultHook(nullptr, nullptr);
  platform::SetClock(nullptr);
}

void RemovalTest::Build(const std::string& areaLines) {
  dir_.Write("AREAS.CFG", areaLines);
  RunOptions.AreaListFile = "AREAS.CFG";
  PrepareRunFiles();
  Screen([] { BuildFileList(); });
}

mode_t RemovalTest::Mode(const std::string& relative) const {
  struct stat st {};
  // Because `st` starts zeroed, a path that stat cannot read gives mode 0; the mask keeps the
  // permission, set-id and sticky bits and drops the file type.
  stat((dir_.path() / relative).c_str(), &st);
  return st.st_mode & 07777;
}
