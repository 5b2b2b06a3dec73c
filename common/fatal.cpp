/*
 * Ends the program with one message line. FatalIoError builds a line from the DOS error number,
 * the host's error text, the operation and the quoted path, then passes it to FatalStop, which
 * leaves full screen before writing. StopOnBadInput writes at the cursor without leaving full
 * screen and exits with 99.
 */
#include "common/fatal.h"

#include <string>

#include "platform/console.h"
#include "platform/dos_errors.h"
#include "platform/process.h"

void FatalIoError(int dosError, std::string_view operation, std::string_view path) {
  std::string line = "I/O error " + std::to_string(dosError) + " (" + dos::LastHostErrorText() +
                     ") on " + std::string(operation) + " \"" + std::string(path) + "\"";
  FatalStop(dosError, line);
}

void FatalStop(int exitCode, std::string_view message) {
  // The message must outlive the program: it goes below the terminal's own lines.
  platform::LeaveFullScreen();
  platform::ConsoleWriteLine(message);
  platform::ExitProgram(exitCode);
}

void StopOnBadInput(std::string_view message) {
  platform::ConsoleWriteLine(message);
  platform::ExitProgram(99);
}
