#include "twincull/scan/scan.h"

#include <optional>

#include "common/files.h"
#include "common/text_file.h"
#include "platform/console.h"
#include "platform/dos_fs.h"
#include "platform/keyboard.h"
#include "twincull/ui/dialogs.h"
#include "twincull/ui/pair_prompt.h"
#include "twincull/scan/pair_tests.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/ui/progress_fields.h"
#include "twincull/filelist/run_files.h"
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kF1 = 0x3B;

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
  FileListLine current = ParseListLine(line);
  bool pairSeen = false;
  std::optional<dos::LookupScope> copiesLookedAt;
  if (!interactive) ShowScanCounters(true);
  for (;;) {
    ++RunTotals.LinesRead;
    if (!interactive) {
      int bar = BarLength();
      if (bar != barDrawn) {
        barDrawn = bar;
        ShowProgressBar(bar);
      }
      AnswerKey();
    }
    if (!list.ReadLine(line)) line.clear();
    FileListLine next = ParseListLine(line);
    // The copies of one name are looked at on disk once, however many pairs they make.
    if (!copiesLookedAt) copiesLookedAt.emplace();
    if (IsDupePair(current, next)) {
      pairSeen = true;
      if (!interactive) ShowScanCounters(false);
      if (RunTotals.Aborted) break;
      bool firstGoes = PairPrompt(current, next);
      if (RunTotals.Aborted) break;
      // The current copy stays to meet every later copy of its name while it exists; reporting
      // only, it moves on where a removal would have, so the report names what a run removes.
      if (!FileExists(current.path) || (RunOptions.ReportOnly && firstGoes)) current = std::move(next);
    } else {
      current = std::move(next);
      copiesLookedAt.reset();
    }
    if (list.AtEnd()) break;
  }
  list.Close();
  if (!pairSeen) {
    if (interactive) platform::GotoXY(2, 6);
    platform::ConsoleWriteLine("No DUPES found...");
  }
}
