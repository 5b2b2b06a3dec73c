#include "unnuke/program.h"

#include <vector>

#include "common/board_lock.h"
#include "common/fatal.h"
#include "common/first_argument.h"
#include "common/screen.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/stop_signals.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/areas.h"
#include "twincull/removal/nuked_records.h"
#include "twincull/removal/stop_recovery.h"
#include "twincull/run/log.h"
#include "twincull/run/options.h"
#include "unnuke/arguments.h"
#include "unnuke/banner.h"
#include "unnuke/record_listing.h"
#include "unnuke/restore_run.h"

namespace {

// Where the AREA lines are: AREAFILE or -A, else the configuration file itself.
ShortString AreaListOrConfig() {
  return RunOptions.AreaListFile.empty() ? RunOptions.ConfigFile : RunOptions.AreaListFile;
}

}  // namespace

int UnnukeMain(int argc, char** argv) {
  platform::SetArguments(argc, argv);
  StartScreenLayer();
  const char* first = argc > 1 ? argv[1] : nullptr;
  if (IsVersionRequest(first)) {
    unnuke::PrintVersion();
    return 0;
  }
  unnuke::PrintBanner();
  if (IsHelpRequest(first)) {
    unnuke::PrintHelp();
    return 0;
  }
  UnnukeRequest request = ReadArguments(platform::Arguments());
  LoadOptions(request.optionSwitches);
  if (RunOptions.TempArea.empty()) {
    StopOnBadInput("No holding area: set TEMPAREA in " + RunOptions.ConfigFile + ", or use -T...");
  }
  // Restoring works on the board: never beside a run. A listing changes nothing but what a
  // stopped program left, which it needs the AREA lines to finish; report only finishes nothing.
  BoardLock lock;
  std::vector<AreaLine> areas =
      request.patterns.empty() ? ReadAreaLines(AreaListOrConfig()) : CheckAreas();
  if (!request.reportOnly) {
    for (const ShortString& line : FinishWhatAStopLeft(areas, false)) {
      platform::ConsoleWriteLine(line);
      WriteLog(line);
    }
  }
  if (!request.patterns.empty()) {
    // A stop signal ends the restore between two records, with its totals told.
    platform::HoldStopSignals(nullptr);
    lock.Take();
  }
  NukedList nuked = ReadNukedList();
  if (request.patterns.empty()) {
    ListRecords(nuked);
  } else {
    RestoreMatching(nuked, areas, request);
  }
  WriteLog("");
  platform::ReleaseStopSignals();
  return 0;
}
