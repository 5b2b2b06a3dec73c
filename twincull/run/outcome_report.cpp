/*
 * Turns outcome notes into one line each, shown in the console and written to the log. NoteText
 * builds the same wording as OutcomeNote::Text.
 */
#include "twincull/run/outcome_report.h"

#include "common/sound.h"
#include "common/strings.h"
#include "platform/console.h"
#include "twincull/run/log.h"

namespace {

ShortString NoteText(const OutcomeNote& note) {
  ShortString text;
  switch (note.kind) {
    case OutcomeNote::Kind::kNoList:
      text = "Unable to open " + UpperCase(note.subject);
      break;
    case OutcomeNote::Kind::kNoEntry:
      text = "Description not found for " + note.subject;
      break;
    case OutcomeNote::Kind::kNoNameLeft:
      text = "No unique name left for " + note.subject;
      break;
    case OutcomeNote::Kind::kFailure:
    case OutcomeNote::Kind::kNone:
      text = note.subject;
      break;
  }
  // Only a nonzero error adds its number and the host's words.
  if (note.dosError) {
    text += " (DOS error " + IntToText(note.dosError) + ": " + note.hostReason + ")";
  }
  return text;
}

}  // namespace

void ShowAndLog(const ShortString& text) {
  platform::ConsoleWriteLine(text);
  WriteLog(text);
}

void ReportNote(const OutcomeNote& note) {
  // A kNone note shows and logs nothing.
  if (note.kind == OutcomeNote::Kind::kNone) return;
  // Only a missing entry beeps, and it does so before its line appears.
  if (note.kind == OutcomeNote::Kind::kNoEntry) Beep();
  ShowAndLog(NoteText(note));
}
