// Viewing one copy of a pair: the file itself, or what its extension's view commands list.
#pragma once

#include "common/short_string.h"

// The captured output of the view commands, in the working directory; erased after viewing.
inline constexpr char kViewOutput[] = "$VIEWIT.TMP";

// Runs every VIEW rule for the extension of `path` and shows the last one's output, or the file
// itself when none applies.
void ViewFile(const ShortString& path);
