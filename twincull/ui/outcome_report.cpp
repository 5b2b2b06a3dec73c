/*
 * Every report reaches both the current window and the log through ShowAndLog, with the screen
 * line first.
 */
#include "twincull/ui/outcome_report.h"

#include "common/sound.h"
#include "platform/console.h"
#include "twincull/run/log.h"

void ShowAndLog(const ShortString& text) {
  platform::ConsoleWriteLine(text);
  WriteLog(text);
}

void ReportNote(const OutcomeNote& note) {
  if (note.kind == OutcomeNote::Kind::kNone) return;
  if (note.kind == OutcomeNote::Kind::kNoEntry) Beep();
  ShowAndLog(note.Text());
}
