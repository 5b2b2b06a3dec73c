#include "twincull/ui/unattended_judge.h"

#include "common/screen_areas.h"
#include "common/screen_guard.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "twincull/removal/auto_resolve.h"
#include "twincull/run/log.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/outcome_report.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/ui/show_outcome.h"

namespace {

using platform::key::kEsc;
using platform::scan::kF1;

// After the ESC question the messages go on one column wider than the message area, until the
// next field written gives the message area back.
constexpr platform::WindowRect kAfterQuestionArea{2, 6, 78, 20};

// Space holds the scan, ESC asks to end it, F1 shows the keys.
void AnswerKey() {
  if (!platform::KeyPressed()) return;
  uint8_t key = platform::ReadKey();
  if (key == ' ') {
    PauseBox();
  } else if (key == kEsc) {
    {
      ScreenStateGuard keep(kAfterQuestionArea);
      SetWindow(kWholeScreen);
      if (AreYouSure(" Exit")) RunTotals.Aborted = true;
    }
    // The messages go on below the last one, on a row cleared for them.
    platform::ClrEol();
  } else if (key == 0 && platform::ReadKey() == kF1) {
    ShowKeyHelp();
  }
}

}  // namespace

void UnattendedJudge::Progress(int32_t linesRead) {
  if (linesRead == 0) {
    ShowScanCounters(true);
    return;
  }
  // The bar is worked out only where it can grow: a scan reads millions of lines.
  if (linesRead >= nextBarStep_) {
    int bar = BarLength();
    if (bar != barDrawn_) {
      barDrawn_ = bar;
      ShowProgressBar(bar, kMessageArea);
      // The report holds every pair up to where the bar stands.
      FlushReport();
    }
    nextBarStep_ = LinesForBarLength(bar + 1);
  }
  AnswerKey();
}

ScanJudge::Verdict UnattendedJudge::Decide(const FileListLine& first, const FileListLine& second) {
  // The numbers shown do not count this pair yet.
  ShowScanCounters(false);
  if (RunTotals.Aborted) return Verdict::kStop;
  WriteLog(first.text + " = " + second.text);
  AutoChoice choice = ChooseCopyToGo(first, second);
  if (choice != AutoChoice::kBothLocked) {
    const FileListLine& goes = choice == AutoChoice::kFirstGoes ? first : second;
    ShowAndLog((RunOptions.RenameInstead ? "Renaming: " : "Removing: ") + goes.Path());
  }
  ShowOutcome(AutoResolvePair(first, second, choice));
  return choice == AutoChoice::kFirstGoes ? Verdict::kFirstGoes : Verdict::kFirstStays;
}

void UnattendedJudge::Finish() {
  ShowScanCounters(false);
  bool whole = !RunTotals.Aborted && RunTotals.TotalFiles > 0;
  ShowProgressBar(whole ? static_cast<int>(ProgressBarText.size()) : BarLength(), kMessageArea);
}
