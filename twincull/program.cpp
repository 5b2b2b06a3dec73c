/*
 * Runs the program: starts the screen and banner, shows help and stops if asked, else loads
 * options, checks areas and, with Go set, runs unattended.
 */
#include "twincull/program.h"

#include "common/screen.h"
#include "platform/process.h"
#include "twincull/areas.h"
#include "twincull/banner.h"
#include "twincull/options.h"
#include "twincull/runs.h"
#include "twincull/run_options.h"

int TwincullMain(int argc, char** argv) {
  platform::SetArguments(argc, argv);
  StartScreenLayer();
  PrintBanner();
  if (argc > 1 && IsHelpRequest(argv[1])) {
    PrintHelpBox();
    return 0;
  }
  LoadOptions();
  CheckAreas();
  if (RunOptions.Go) RunNonInteractive();
  return 0;
}
