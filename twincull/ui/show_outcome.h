// Telling the operator what a removal or a rename did.
#pragma once

#include "twincull/run/file_outcome.h"

// The locked box for a read-only file, otherwise the outcome's note on the screen and in
// the log; yes when the pair is dealt with.
bool ShowOutcome(const FileOutcome& outcome);
