#include "twincull/scan/scan.h"

#include <utility>

#include "common/text_file.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/pair_prompt.h"
#include "twincull/scan/pair_tests.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/report.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

using platform::key::kEsc;
using platform::scan::kF1;


// Space holds the scan, ESC asks to end it, F1 shows the keys.
void AnswerKey() {
  if (!platform::KeyPressed()) return;
  uint8_t key = platform::ReadKey();
  if (key == ' ') {
    PauseBox();
  } else if (key == kEsc) {
    // After the question the messages go on below the last one, on a row cleared for them.
    platform::WindowRect area = platform::CurrentWindow();
    int column = area.left + platform::WhereX() - 1, row = area.top + platform::WhereY() - 1;
    platform::Window(1, 1, 80, 25);
    if (AreYouSure(" Exit")) RunTotals.Aborted = true;
    platform::Window(2, 6, 78, 20);
    platform::GotoXY(column - 1, row - 5);
    platform::ClrEol();
  } else if (key == 0 && platform::ReadKey() == kF1) {
    ShowKeyHelp();
  }
}

}  // namespace

void ScanForDupes() {
  bool interactive = RunOptions.Interactive;
  if (interactive) platform::GotoXY(2, 5);
  platform::ConsoleWriteLine("Checking for Dupes...");
  RunTotals.LinesRead = 0;
  int barDrawn = 0;
  TextReader list(kFileList);
  ShortString line;
  list.ReadLine(line);
  // Two lines parsed in place in turn: the current one and the one read after it.
  FileListLine lines[2];
  FileListLine* current = &lines[0];
  FileListLine* next = &lines[1];
  ParseListLine(line, *current);
  bool pairSeen = false;
  if (!interactive) ShowScanCounters(true);
  for (;;) {
    ++RunTotals.LinesRead;
    if (!interactive) {
      int bar = BarLength();
      if (bar != barDrawn) {
        barDrawn = bar;
        ShowProgressBar(bar);
        // The report holds every pair up to where the bar stands.
        FlushReport();
      }
      AnswerKey();
    }
    if (!list.ReadLine(line)) line.clear();
    // Each line carries what the disk says of its file, so a copy that meets several others
    // is looked at once.
    ParseListLine(line, *next);
    if (IsDupePair(*current, *next)) {
      pairSeen = true;
      if (!interactive) ShowScanCounters(false);
      if (RunTotals.Aborted) break;
      bool firstGoes = PairPrompt(*current, *next);
      if (RunTotals.Aborted) break;
      // Only a run that may remove or rename has changed what was read of the two copies.
      if (!RunOptions.ReportOnly) {
        current->LookAgain();
        next->LookAgain();
      }
      // The current copy stays to meet every later copy of its name while it exists; reporting
      // only, it moves on where a removal would have, so the report names what a run removes.
      if (!current->Facts().exists || (RunOptions.ReportOnly && firstGoes)) std::swap(current, next);
    } else {
      std::swap(current, next);
    }
    if (list.AtEnd()) break;
  }
  list.Close();
  FlushReport();
  if (!pairSeen) {
    if (interactive) platform::GotoXY(2, 6);
    platform::ConsoleWriteLine("No DUPES found...");
  }
}
