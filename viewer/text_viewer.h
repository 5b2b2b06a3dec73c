// The full-screen viewer of a text file or of a command's captured output.
#pragma once

#include "common/short_string.h"

// Loads the file and, when it has a line, shows it until ESC; then the screen is cleared and the
// caller redraws its own. A file that cannot be opened shows nothing.
void ViewTextFile(const ShortString& path);
