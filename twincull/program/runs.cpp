#include "twincull/program/runs.h"

#include "common/board_lock.h"
#include "common/files.h"
#include "common/screen_areas.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "pictures/screen_images.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/key_wait.h"
#include "twincull/ui/list_progress.h"
#include "twincull/ui/pair_prompt.h"
#include "twincull/ui/unattended_judge.h"
#include "twincull/run/log.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/run/report.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/scan/scan.h"

namespace {

constexpr uint8_t kBlinkingMessageAttr = 0x9A;

// The board is the run's alone from its first file to its last; the screens around hold no lock.
BoardLock runLock;

// Both kinds of run start from zeroed counters and a fresh, empty file list.
void StartRun(bool interactive) {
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

void LogRunEnd() {
  FlushReport();
  WriteLog(RunTotals.Aborted ? "Aborted." : "Done.");
  WriteLog("");
  CloseAppends();
  runLock.Release();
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
    platform::ConsoleWriteLine("REPORT ONLY MODE: No files are being removed... See " + RunOptions.ReportFile +
                               "...");
    platform::SetTextAttr(kMessageAttr);
  }
  UnattendedJudge judge;
  CheckForDupes(judge);
  RemoveRunFiles();
  if (RunOptions.ReportOnly) EndReport();
  LogRunEnd();
  // Plain lines never show the progress fields: the run ends with its totals as lines.
  if (!platform::FullScreenShown()) ShowTotalsAsLines();
  platform::ConsoleWrite(RunTotals.Aborted ? "Aborted..." : "Done.");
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
  RemoveRunFiles();
  LogRunEnd();
  ShowScanFrame();
  platform::GotoXY(2, 7);
  if (RunTotals.Aborted) {
    platform::ConsoleWrite("Aborted...");
    return;
  }
  platform::ConsoleWrite("Done.   Press SPACE to continue...");
  WaitKey(" ");
}
