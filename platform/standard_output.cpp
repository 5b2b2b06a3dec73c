#include "platform/standard_output.h"

#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/internal/host_path.h"
#include "platform/internal/write_fully.h"

namespace platform {

int WriteStandardOutput(std::string_view line) {
  // A reader that went away is a failed write, not the end of the program.
  static bool pipeSignalIgnored = (signal(SIGPIPE, SIG_IGN), true);
  (void)pipeSignalIgnored;
  std::string text(line);
  text += '\n';
  int error = WriteFully(STDOUT_FILENO, text.data(), text.size());
  return error ? dos::host::FromErrno(error, true) : 0;
}

}  // namespace platform
