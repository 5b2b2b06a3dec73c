// A file operation that may not fail ends the program with its DOS error number.
#pragma once

#include <string_view>

[[noreturn]] void FatalIoError(int dosError, std::string_view operation, std::string_view path);

// Bad input: one plain line at the cursor, then the program ends with exit code 99.
[[noreturn]] void StopOnBadInput(std::string_view message);

// Ends the program when `dosError` is not 0.
inline void CheckIo(int dosError, std::string_view operation, std::string_view path) {
  if (dosError != 0) FatalIoError(dosError, operation, path);
}
