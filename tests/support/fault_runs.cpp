#include "tests/support/fault_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

ChildRun RunInChild(const std::function<int()>& work) {
  int counted[2];
  if (pipe(counted) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(counted[0]);
    int out = open("OUT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    int calls = work();
    fflush(stdout);
    (void)!write(counted[1], &calls, sizeof calls);
    _exit(0);
  }
  close(counted[1]);
  ChildRun run;
  if (read(counted[0], &run.calls, sizeof run.calls) != static_cast<ssize_t>(sizeof run.calls)) {
    run.calls = 0;  // killed before it could say
  }
  close(counted[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

namespace {

// Runs the command under strace with `options`, tracing the system call alone; what the run
// did and its trace.
std::pair<ProgramResult, std::string> Trace(const std::string& strace, const std::string& syscall,
                                            std::vector<std::string> options,
                                            const std::vector<std::string>& command) {
  // strace counts each thread's calls apart: on one thread, call n is the run's n-th.
  std::vector<std::string> tracing = {
      "-f", "-o", "TRACE", "-E", "TWINCULL_THREADS=1", "-e", "trace=" + syscall};
  tracing.insert(tracing.end(), options.begin(), options.end());
  tracing.insert(tracing.end(), command.begin(), command.end());
  ProgramResult result = RunProgram(strace, tracing);
  std::stringstream trace;
  trace << std::ifstream("TRACE").rdbuf();
  std::remove("TRACE");
  return {result, trace.str()};
}

// How often a trace of the system call alone shows it made.
int Calls(const std::string& trace, const std::string& syscall) {
  const std::string call = syscall + "(";
  int calls = 0;
  for (size_t at = trace.find(call); at != std::string::npos; at = trace.find(call, at + 1)) {
    ++calls;
  }
  return calls;
}

}  // namespace

int StraceEveryCall(
    const std::string& strace, std::span<const SystemCallFault> faults,
    const std::vector<std::string>& command, const std::function<void()>& reset,
    const std::function<void(const ProgramResult& result, const SystemCallFault& fault, bool killed,
                             const std::string& inject)>& check) {
  int injected = 0;
  for (const SystemCallFault& fault : faults) {
    reset();
    int calls = Calls(Trace(strace, fault.syscall, {}, command).second, fault.syscall);
    // A call the program never makes would leave the fault untried.
    EXPECT_GT(calls, 0) << fault.syscall << " is never called by "
                        << testing::PrintToString(command);
    int injectedHere = 0;
    for (int n = 1; n <= calls; ++n) {
      for (bool killed : {false, true}) {
        reset();
        std::string inject =
            std::string("inject=") + fault.syscall + ":" +
            (killed ? std::string("signal=SIGKILL") : std::string("error=") + fault.error) +
            ":when=" + std::to_string(n);
        auto [result, trace] = Trace(strace, fault.syscall, {"-e", inject}, command);
        // strace marks a failed call; a killed program ends its trace so.
        bool hit =
            trace.find(killed ? "+++ killed by SIGKILL +++" : " (INJECTED)") != std::string::npos;
        // The program's calls vary a little with its timing (a directory read again or not):
        // a run that stopped short of call n had nothing to fail.
        EXPECT_TRUE(hit || Calls(trace, fault.syscall) < n)
            << inject << ": the call was made, but nothing injected";
        check(result, fault, killed, inject);
        injected += hit ? 1 : 0;
        injectedHere += hit ? 1 : 0;
      }
    }
    EXPECT_GT(injectedHere, 0) << "no " << fault.syscall << " call failed or killed";
  }
  return injected;
}

std::string StopSignalName(int signalNumber) {
  switch (signalNumber) {
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "SIGTERM";
  }
}

int StraceSignalEveryCall(const std::string& strace, std::span<const char* const> syscalls,
                          const std::vector<std::string>& command,
                          const std::function<void()>& reset,
                          const std::function<void(const ProgramResult& result, int signalNumber,
                                                   const std::string& inject)>& check) {
  constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
  int runs = 0;
  for (const char* syscall : syscalls) {
    reset();
    int calls = Calls(Trace(strace, syscall, {}, command).second, syscall);
    EXPECT_GT(calls, 0) << syscall << " is never called by " << testing::PrintToString(command);
    for (int n = 1; n <= calls; ++n) {
      reset();
      int signalNumber = kStopSignals[n % 3];
      std::string name = StopSignalName(signalNumber);
      std::string inject =
          std::string("inject=") + syscall + ":signal=" + name + ":when=" + std::to_string(n);
      auto [result, trace] = Trace(strace, syscall, {"-e", inject}, command);
      EXPECT_TRUE(trace.find("--- " + name + " {") != std::string::npos ||
                  Calls(trace, syscall) < n)
          << inject << ": the call was made, but nothing injected";
      check(result, signalNumber, inject);
      ++runs;
    }
  }
  return runs;
}
