/*
 * Keeps the exit handler stack and the argument list as function-local statics. ExitProgram runs
 * the handlers newest first and calls exit; ExitProgramBySignal runs them and re-raises the signal
 * under its default action. ExitingCode lets a handler see the code being ended with.
 */
#include "platform/process.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console_backend.h"
#include "platform/dos_errors.h"

namespace platform {
namespace {
std::vector<ExitHandler>& Handlers() {
  static std::vector<ExitHandler> handlers;
  return handlers;
}
int exitingCode = 0;

void RunExitHandlers(int code) {
  exitingCode = code;
  auto& handlers = Handlers();
  while (!handlers.empty()) {
    ExitHandler handler = handlers.back();
    // Popped before it runs, so a handler that reaches ExitProgram again starts on the remaining
    // ones and is not run twice.
    handlers.pop_back();
    handler();
  }
  std::fflush(stdout);
}

}  // namespace

void AddExitHandler(ExitHandler handler) {
  Handlers().push_back(handler);
}

int ExitingCode() {
  return exitingCode;
}

void ExitProgram(int code) {
  RunExitHandlers(code);
  // The run went on to its end, but what it had to say was not all written.
  if (code == 0 && ConsoleOutputLost()) code = dos::kWriteError;
  std::exit(code);
}

void ExitProgramBySignal(int signalNumber) {
  RunExitHandlers(128 + signalNumber);
  // Default action restored and the signal unblocked so that raise ends the process by it; _Exit
  // covers a signal whose default does not end the process.
  signal(signalNumber, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

std::string GetEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

}  // namespace platform

namespace platform {
namespace {
std::vector<std::string>& ArgumentStore() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

void SetArguments(int argc, char** argv) {
  // Skips argv[0]; with argc 0 nothing is skipped and the list stays empty.
  ArgumentStore().assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const std::vector<std::string>& Arguments() {
  return ArgumentStore();
}

}  // namespace platform
