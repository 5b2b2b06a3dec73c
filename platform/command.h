// The command interpreter: $COMSPEC, or /bin/sh, run as INTERPRETER -c TEXT.
#pragma once

#include <string>

namespace platform {

// Runs a DOS command tail ("/c ..." or the text alone) and waits for its end.
// Answers the interpreter's exit status, or -1 when it could not be started.
int RunCommandTail(const std::string& tail);
// Quotes a file name for the shell, so that no byte of it can change the command.
std::string QuoteForShell(const std::string& name);
// The shell text that serves a DOS command: SORT and SORT.EXE become the system sort.
std::string HostCommandText(const std::string& dosCommand);

}  // namespace platform
