#include "twincull/program/runs.h"

#include "common/board_lock.h"
#include "common/fatal.h"
#include "common/files.h"
#include "common/screen_areas.h"
#include "common/strings.h"
#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/keyboard.h"
#include "pictures/screen_images.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/holding_check.h"
#include "twincull/ui/key_wait.h"
#include "twincull/ui/list_progress.h"
#include "twincull/ui/outcome_report.h"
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

// An unattended run that only reports, or that cleans with --clean, says in the report what it
// did with each pair.
bool FramesReport(bool interactive) {
  return !interactive && (RunOptions.ReportOnly || RunOptions.Clean);
}

// Both kinds of run start from zeroed counters and a fresh, empty file list.
void StartRun(bool interactive) {
  runLock.Take();
  // A log or report changed by hand between runs is opened afresh.
  CloseAppends();
  ResetRunTotals();
  PrepareRunFiles();
  if (FramesReport(interactive)) StartReport();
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

// A run that could read none of its areas has compared nothing: it has failed, with the DOS
// error of the first.
void StopWhenNoAreaRead(const FileListBuilt& built) {
  if (built.areas == 0 || built.unreadable < built.areas) return;
  const OutcomeNote& first = built.firstUnreadable;
  ShortString message = "No area could be read: " + first.Text();
  WriteLog(message);
  FatalStop(first.dosError ? first.dosError : dos::kFileNotFound, message);
}

// What kind of unattended run this is, on the screen and in the log.
void ShowRunKind() {
  platform::SetTextAttr(kBlinkingMessageAttr);
  if (RunOptions.ReportOnly) {
    platform::ConsoleWriteLine("REPORT ONLY MODE: No files are being removed... See " +
                               RunOptions.ReportFile + "...");
  } else if (RunOptions.Clean) {
    ShortString what = RunOptions.RenameInstead ? "renamed" : "held in " + RunOptions.TempArea;
    ShowAndLog("CLEAN MODE: Duplicates are " + what + ", see " + RunOptions.ReportFile + "...");
  }
  platform::SetTextAttr(kMessageAttr);
}

// The copies chosen that stayed where they were, each already told with its reason.
void ShowCopiesNotRemoved() {
  int32_t count = RunTotals.CopiesNotRemoved;
  if (count == 0) return;
  ShowAndLog(IntToText(count) + (count == 1 ? " copy" : " copies") + " could not be " +
             (RunOptions.RenameInstead ? "renamed" : "removed"));
}

void LogRunEnd() {
  FlushReport();
  WriteLog(RunTotals.Aborted ? "Aborted." : "Done.");
  WriteLog("");
  CloseAppends();
  runLock.Release();
}

}  // namespace

int RunNonInteractive(const std::vector<AreaLine>& areas) {
  if (!HoldingAreaReady(false)) return 0;
  StartRun(false);
  ShowPicture(ProgressScreen);
  ShowMessageArea();
  FileListBuilt built = BuildFileListShown(areas);
  StopWhenNoAreaRead(built);
  ShowListCounters();
  SortFileListShown();
  ShowRunKind();
  UnattendedJudge judge;
  CheckForDupes(judge);
  judge.Finish();
  RemoveRunFiles();
  if (FramesReport(false)) EndReport();
  ShowCopiesNotRemoved();
  LogRunEnd();
  // Plain lines never show the progress fields: the run ends with its totals as lines.
  if (!platform::FullScreenShown()) ShowTotalsAsLines();
  platform::ConsoleWrite(RunTotals.Aborted ? "Aborted..." : "Done.");
  // Without a keyboard nothing waits, so nothing asks for the space bar.
  if (platform::KeyboardAttached()) platform::ConsoleWrite("   Press SPACE to continue...");
  WaitKey(" ");
  SetWindow(kWholeScreen);
  bool incomplete = built.unreadable > 0 || RunTotals.CopiesNotRemoved > 0;
  return RunOptions.Clean && incomplete ? kCleanRunIncomplete : 0;
}

void RunInteractive(const std::vector<AreaLine>& areas) {
  if (!HoldingAreaReady(true)) return;
  StartRun(true);
  ShowScanFrame();
  platform::Window(2, 2, 78, 9);
  platform::SetTextAttr(0x1E);
  StopWhenNoAreaRead(BuildFileListShown(areas));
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
