// What every fuzz target shares: a scratch directory, a quiet console and stops caught.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// Moves into a directory of this process's own, made on the first call.
void EnterScratchDirectory();
void WriteFile(const std::string& name, std::string_view bytes);
std::string ReadFile(const std::string& name);
// The exit code when `body` ended the program, nothing when it returned.
std::optional<int> ExitCodeOf(const std::function<void()>& body);
// One of the DOS error numbers a file operation ends the program with.
bool IsDosError(int code);
// Reports the broken invariant with the input that broke it, and stops the fuzzer.
[[noreturn]] void Fail(const std::string& what, std::string_view input);

}  // namespace fuzz
