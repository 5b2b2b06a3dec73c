// Program end, environment and child programs.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Something to undo before the program ends (the terminal's own state).
using ExitHandler = void (*)();
void AddExitHandler(ExitHandler handler);
// Runs the exit handlers, then ends the program with `code` (the DOS write error instead of 0
// when the screen output was lost).
[[noreturn]] void ExitProgram(int code);
// Runs the exit handlers, then ends the program by `signalNumber` as its default action would
// (the shell sees 128 + the signal number).
[[noreturn]] void ExitProgramBySignal(int signalNumber);
// The code the program is ending with, for the exit handlers.
int ExitingCode();

std::string GetEnv(const std::string& name);

}  // namespace platform

namespace platform {

// The program's command-line arguments, without the program name.
void SetArguments(int argc, char** argv);
const std::vector<std::string>& Arguments();

}  // namespace platform
