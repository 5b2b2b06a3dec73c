#include "twincull/program/runs.h"

#include "common/board_lock.h"
#include "common/files.h"
#include "common/screen_areas.h"
#include "pictures/screen_images.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/stop_signals.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/log.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/scan/scan.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/key_wait.h"
#include "twincull/ui/list_progress.h"
#include "twincull/ui/pair_prompt.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/ui/unattended_judge.h"

namespace {

constexpr uint8_t kBlinkingMessageAttr = 0x9A;

// The board is the run's alone from its first file to its last; the screens around hold no lock.
BoardLock runLock;

// The run's files deleted, its report and log ended, the board given up.
void EndRun() {
  RemoveRunFiles();
  if (!RunOptions.Interactive && RunOptions.ReportOnly) EndReport();
  FlushReport();
  WriteLog(RunTotals.Aborted ? "Aborted." : "Done.");
  WriteLog("");
  CloseAppends();
  runLock.Release();
}

void ShowUnattendedEnd() {
  // Plain lines never show the progress fields: the run ends with its totals as lines.
  if (!platform::FullScreenShown()) ShowTotalsAsLines();
  platform::ConsoleWrite(RunTotals.Aborted ? "Aborted..." : "Done.");
}

// Ctrl-C, SIGTERM or SIGHUP, once no step is under way: the run ends as a confirmed ESC ends it;
// the screen goes with the program.
void EndRunOnStopSignal() {
  RunTotals.Aborted = true;
  EndRun();
  if (!RunOptions.Interactive && !platform::FullScreenShown()) ShowUnattendedEnd();
}

// Both kinds of run start from zeroed counters and a fresh, empty file list.
void StartRun(bool interactive) {
  platform::HoldStopSignals(EndRunOnStopSignal);
  runLock.Take();
  // A log or report changed by hand between runs is opened afresh.
  CloseAppends();
  ResetRunTotals();
  PrepareRunFiles();
  if (!interactive && RunOptions.ReportOnly) StartReport();
  RunTotals.Aborted = false;
  RunOptions.Interactive = interactive;
}

// The scan, with the lines that say it starts and that it found nothing.
void CheckForDupes(ScanJudge& judge) {
  bool interactive = RunOptions.Interactive;
  if (interactive) platform::GotoXY(2, 5);
  platform::ConsoleWriteLine("Checking for Dupes...");
  bool pairSeen = ScanForDupes(judge);
  // The report holds every pair decided before the run goes on.
  FlushReport();
  if (pairSeen) return;
  if (interactive) platform::GotoXY(2, 6);
  platform::ConsoleWriteLine("No DUPES found...");
}

}  // namespace

void RunNonInteractive(const std::vector<AreaLine>& areas) {
  StartRun(false);
  ShowPicture(ProgressScreen);
  ShowMessageArea();
  BuildFileListShown(areas);
  ShowListCounters();
  SortFileListShown();
  if (RunOptions.ReportOnly) {
    platform::SetTextAttr(kBlinkingMessageAttr);
    platform::ConsoleWriteLine("REPORT ONLY MODE: No files are being removed... See " +
                               RunOptions.ReportFile + "...");
    platform::SetTextAttr(kMessageAttr);
  }
  UnattendedJudge judge;
  CheckForDupes(judge);
  EndRun();
  ShowUnattendedEnd();
  platform::ReleaseStopSignals();
  // Without a keyboard nothing waits, so nothing asks for the space bar.
  if (platform::KeyboardAttached()) platform::ConsoleWrite("   Press SPACE to continue...");
  WaitKey(" ");
  SetWindow(kWholeScreen);
}

void RunInteractive(const std::vector<AreaLine>& areas) {
  StartRun(true);
  ShowScanFrame();
  platform::Window(2, 2, 78, 9);
  platform::SetTextAttr(0x1E);
  BuildFileListShown(areas);
  SortFileListShown();
  SetWindow(kWholeScreen);
  PairPrompt prompt;
  CheckForDupes(prompt);
  EndRun();
  platform::ReleaseStopSignals();
  ShowScanFrame();
  platform::GotoXY(2, 7);
  if (RunTotals.Aborted) {
    platform::ConsoleWrite("Aborted...");
    return;
  }
  platform::ConsoleWrite("Done.   Press SPACE to continue...");
  WaitKey(" ");
}
