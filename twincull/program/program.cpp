#include "twincull/program/program.h"

#include "common/fatal.h"
#include "common/screen.h"
#include "common/screen_areas.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "twincull/filelist/areas.h"
#include "twincull/ui/banner.h"
#include "twincull/run/log.h"
#include "twincull/run/options.h"
#include "twincull/program/runs.h"
#include "twincull/run/run_options.h"

namespace {

// The options screen is where a run without -GO starts; it is not part of this build yet.
void ChooseRuns() {
  if (!platform::KeyboardAttached()) {
    StopOnBadInput("The options screen needs a screen-capable terminal; -GO runs unattended.");
  }
  StopOnBadInput("The options screen is not available in this version; -GO runs unattended.");
}

void EndOfProgram() {
  SetWindow(kWholeScreen);
  platform::SetTextAttr(0x07);
  platform::ClrScr();
  WriteLog("");
}

}  // namespace

int TwincullMain(int argc, char** argv) {
  platform::SetArguments(argc, argv);
  StartScreenLayer();
  if (argc > 1 && IsVersionRequest(argv[1])) {
    PrintVersion();
    return 0;
  }
  bool help = argc > 1 && IsHelpRequest(argv[1]);
  PrintBanner(help);
  if (help) {
    PrintHelpBox();
    return 0;
  }
  LoadOptions();
  CheckAreas();
  if (RunOptions.Go) {
    RunNonInteractive();
  } else {
    ChooseRuns();
  }
  EndOfProgram();
  return 0;
}
