#include "twincull/run/outcome_report.h"

#include "common/sound.h"
#include "common/strings.h"
#include "platform/console.h"
#include "twincull/run/log.h"

namespace {

ShortString NoteText(const OutcomeNote& note) {
  switch (note.kind) {
    case OutcomeNote::Kind::kNoList:
      return "Unable to open " + UpperCase(note.subject);
    case OutcomeNote::Kind::kNoEntry:
      return "Description not found for " + note.subject;
    case OutcomeNote::Kind::kNoNameLeft:
      return "No unique name left for " + note.subject;
    case OutcomeNote::Kind::kFailure:
      return note.subject + " (DOS error " + IntToText(note.dosError) + ": " + note.hostReason +
             ")";
    case OutcomeNote::Kind::kNone:
      break;
  }
  return {};
}

}  // namespace

void ShowAndLog(const ShortString& text) {
  platform::ConsoleWriteLine(text);
  WriteLog(text);
}

void ReportNote(const OutcomeNote& note) {
  if (note.kind == OutcomeNote::Kind::kNone) return;
  if (note.kind == OutcomeNote::Kind::kNoEntry) Beep();
  ShowAndLog(NoteText(note));
}
