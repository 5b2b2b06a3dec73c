// Viewing one copy of a pair: the file itself, or what its extension's view commands list.
#pragma once

#include "common/short_string.h"

// Runs every VIEW rule for the extension of `path` and shows the last one's output, or the file
// itself when none applies.
void ViewFile(const ShortString& path);
