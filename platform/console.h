// The console output services (text at the cursor, in code page 437).
#pragma once

#include <string_view>

namespace platform {

// Writes text at the cursor without a line end.
void ConsoleWrite(std::string_view text);
// Writes text at the cursor followed by a line end.
void ConsoleWriteLine(std::string_view text = {});
// Moves the cursor to column 1 of the line above it.
void ConsoleLineUp();

}  // namespace platform
