// Telling the operator what a removal or a rename met on its way.
#pragma once

#include "twincull/run/file_outcome.h"

// Shows the text as a line in the current window and writes it to the log.
void ShowAndLog(const ShortString& text);
// Shows the note as a line in the current window and writes it to the log; a missing entry
// beeps first. A note of kNone says nothing.
void ReportNote(const OutcomeNote& note);
