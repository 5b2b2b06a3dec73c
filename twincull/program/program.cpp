#include "twincull/program/program.h"

#include <optional>

#include "common/fatal.h"
#include "common/first_argument.h"
#include "common/screen.h"
#include "common/screen_areas.h"
#include "mouse/mouse.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "twincull/check/check_program.h"
#include "twincull/filelist/areas.h"
#include "twincull/ui/banner.h"
#include "twincull/ui/options_dialog.h"
#include "twincull/run/log.h"
#include "twincull/run/options.h"
#include "twincull/program/runs.h"
#include "twincull/run/run_options.h"

namespace {

// The AREA lines as CheckAreas read them at start-up: every run reads these areas.
std::vector<AreaLine>& CheckedAreas() {
  static std::vector<AreaLine> areas;
  return areas;
}

void InteractiveRun() {
  RunInteractive(CheckedAreas());
}
void UnattendedRun() {
  RunNonInteractive(CheckedAreas());
}

// A run without -GO starts from the options screen, which needs an operator at a terminal.
void ChooseRuns() {
  if (!platform::KeyboardAttached()) {
    StopOnBadInput("The options screen needs a screen-capable terminal; -GO runs unattended.");
  }
  OptionsDialog({InteractiveRun, UnattendedRun});
}

void EndOfProgram() {
  SetWindow(kWholeScreen);
  if (MousePresent && !RunOptions.Go) MouseHide();
  platform::SetTextAttr(0x07);
  platform::ClrScr();
  // A terminal without a screen of its own for pictures keeps what it shows last: the clear one.
  platform::ConsoleSettle();
  WriteLog("");
}

}  // namespace

int TwincullMain(int argc, char** argv) {
  platform::SetArguments(argc, argv);
  const char* first = argc > 1 ? argv[1] : nullptr;
  // The upload check answers a script: no banner, no screen.
  if (!IsVersionRequest(first) && !IsHelpRequest(first)) {
    if (std::optional<CheckRequest> check = ReadCheckRequest(platform::Arguments()))
      return RunUploadCheck(*check);
  }
  StartScreenLayer();
  if (argc > 1 && IsVersionRequest(argv[1])) {
    twincull::PrintVersion();
    return 0;
  }
  bool help = argc > 1 && IsHelpRequest(argv[1]);
  twincull::PrintBanner(help);
  if (help) {
    twincull::PrintHelpBox();
    return 0;
  }
  MousePresent = MouseDriverPresent();
  LoadOptions();
  CheckedAreas() = CheckAreas();
  if (RunOptions.Go) {
    RunNonInteractive(CheckedAreas());
  } else {
    ChooseRuns();
  }
  EndOfProgram();
  return 0;
}
