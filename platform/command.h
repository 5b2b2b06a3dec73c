// The command interpreter: $COMSPEC, or /bin/sh, run as INTERPRETER -c TEXT.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The command runs in a process group of its own; the wait for its end is a stop point: a held
// stop signal ends the whole group, then the program.
struct CommandResult {
  // The interpreter's exit status; -1 when it could not be started or its end was lost.
  int status = -1;
  // The last lines it wrote to standard error (and to an output it did not redirect).
  std::vector<std::string> lastLines;
};

// Runs a DOS command tail ("/c ..." or the text alone) and waits for its end. What it writes
// never reaches the screen's cells: the last lines of a command that failed are shown as plain
// lines once the terminal is given back (at once, when it shows plain lines).
CommandResult RunCommandTail(const std::string& tail);
// Runs a DOS command tail with its standard output going into the DOS file `output` (created, or
// emptied) and what it wrote to standard error appended after that, so that nothing of it reaches
// the screen. The interpreter's exit status; -1 when the file or the command could not be started.
int RunCommandTailInto(const std::string& tail, const std::string& output);
// The host path of an existing DOS file as one word of a command, quoted for the shell; empty when
// the file cannot be found.
std::string ShellWordForFile(const std::string& dosPath);
// Quotes a file name for the shell, so that no byte of it can change the command.
std::string QuoteForShell(const std::string& name);
// The shell text that serves a DOS command: SORT and SORT.EXE become the system sort.
std::string HostCommandText(const std::string& dosCommand);

}  // namespace platform
