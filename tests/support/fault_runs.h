// Runs a piece of work with its file operations failed or killed one at a time: in a forked
// child of the test, or as a real program under strace.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// What a forked child did: its exit code (128 + signal when killed) and the count its work
// answered (the file operations it reached).
struct ChildRun {
  int exitCode = -1;
  int calls = 0;
};

// Forks; the child writes its standard output to the file OUT in the working folder, runs
// `work` and ends with exit code 0.
ChildRun RunInChild(const std::function<int()>& work);

struct SystemCallFault {
  const char* syscall;
  const char* error;  // the errno the call fails with, when the program is not killed instead
};

inline void PrintTo(const SystemCallFault& fault, std::ostream* out) {
  *out << fault.syscall << " failing with " << fault.error;
}

// Runs `command` under strace once per call of each fault's system call, the call failing
// or the program killed there; `reset` sets the board up before each run and `check` looks
// at it after (the inject argument handed to strace says where). Fails the test when a fault's
// call is never made, when none of its runs had a fault injected, or when a run made the call
// without it failing. Answers how many runs had their fault injected.
int StraceEveryCall(
    const std::string& strace, std::span<const SystemCallFault> faults,
    const std::vector<std::string>& command, const std::function<void()>& reset,
    const std::function<void(const ProgramResult& result, const SystemCallFault& fault, bool killed,
                             const std::string& inject)>& check);

// Runs `command` under strace once per call of each system call named, a stop signal delivered
// there (SIGINT, SIGTERM and SIGHUP in turn); `reset` and `check` as for StraceEveryCall. Fails
// the test as StraceEveryCall does. Answers how many runs were made.
int StraceSignalEveryCall(const std::string& strace, std::span<const char* const> syscalls,
                          const std::vector<std::string>& command,
                          const std::function<void()>& reset,
                          const std::function<void(const ProgramResult& result, int signalNumber,
                                                   const std::string& inject)>& check);
// The strace name of a stop signal, for an inject argument.
std::string StopSignalName(int signalNumber);
