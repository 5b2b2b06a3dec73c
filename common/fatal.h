// A file operation that may not fail ends the program with its DOS error number.
#pragma once

#include <string_view>

[[noreturn]] void FatalIoError(int dosError, std::string_view operation, std::string_view path);
// Ends the program with `exitCode` after one line below the terminal's own lines.
[[noreturn]] void FatalStop(int exitCode, std::string_view message);

// Bad input: one plain line at the cursor, then the program ends with exit code 99.
[[noreturn]] void StopOnBadInput(std::string_view message);

// Ends the program when `dosError` is not 0.
inline void CheckIo(int dosError, std::string_view operation, std::string_view path) {
  if (dosError != 0) FatalIoError(dosError, operation, path);
}
