#include "unnuke/program.h"

#include <vector>

#include "common/board_lock.h"
#include "common/fatal.h"
#include "common/first_argument.h"
#include "common/screen.h"
#include "platform/process.h"
#include "platform/stop_signals.h"
#include "twincull/filelist/areas.h"
#include "twincull/run/log.h"
#include "twincull/run/options.h"
#include "unnuke/arguments.h"
#include "unnuke/banner.h"
#include "unnuke/nuked_records.h"
#include "unnuke/record_listing.h"
#include "unnuke/restore_run.h"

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
  // Restoring works on the board: never beside a run. A listing changes nothing.
  BoardLock lock;
  std::vector<AreaLine> areas;
  if (!request.patterns.empty()) {
    areas = CheckAreas();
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
