// Telling the operator what a stage answered: a line on the screen and in the log.
#pragma once

#include "twincull/run/file_outcome.h"

// Shows the text as a line in the current window and writes it to the log.
void ShowAndLog(const ShortString& text);
// Shows the note as a line in the current window and writes it to the log; a missing entry
// beeps first. A note of kNone says nothing.
void ReportNote(const OutcomeNote& note);
