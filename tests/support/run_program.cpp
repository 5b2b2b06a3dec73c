/*
 * Starts a program as a child with its output on pipes, reads those pipes to their end, then reaps
 * the child for its exit code. Standard error shares the output pipe, or gets its own pipe for
 * RunProgramApart. ExecProgram is the last step in the child, and Lines and ToolPath help tests
 * read output and find tools.
 */
#include "tests/support/run_program.h"

#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

void ExecProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment) {
  // putenv keeps the pointer it is given rather than a copy, so the strings must outlive the exec
  // that follows at once.
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only if execv failed: _exit leaves at once with 127, without running atexit handlers
  // or flushing stdio buffers inherited from the fork.
  _exit(127);
}

namespace {

// Reads both pipes to their ends together, so that neither can fill and stall the child.
void ReadBoth(int outputPipe, int errorPipe, ProgramResult& result) {
  pollfd pipes[2] = {{outputPipe, POLLIN, 0}, {errorPipe, POLLIN, 0}};
  std::string* texts[2] = {&result.output, &result.errors};
  // With no error pipe its descriptor is -1, which poll ignores, so only one pipe has to reach its
  // end.
  int open = errorPipe < 0 ? 1 : 2;
  while (open > 0 && poll(pipes, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<size_t>(got));
      } else {
        // A read of 0 (end of file) or an error ends that pipe; setting its fd to -1 makes poll
        // skip it from then on.
        close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
}

ProgramResult Run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, bool apart) {
  int outputEnds[2], errorEnds[2] = {-1, -1};
  ProgramResult result;
  // If a pipe cannot be made, the result comes back with exitCode -1 and no output.
  if (pipe(outputEnds) != 0 || (apart && pipe(errorEnds) != 0)) return result;
  pid_t child = fork();
  if (child == 0) {
    dup2(outputEnds[1], STDOUT_FILENO);
    // For RunProgram both streams share one pipe, so their text interleaves in the order it was
    // written.
    dup2(apart ? errorEnds[1] : outputEnds[1], STDERR_FILENO);
    // After dup2 the original pipe ends are closed, so the program holds only its standard
    // streams, and the read ends see end of file once it exits.
    for (int end : {outputEnds[0], outputEnds[1], errorEnds[0], errorEnds[1]}) {
      if (end >= 0) close(end);
    }
    // No terminal: standard input from nothing.
    freopen("/dev/null", "r", stdin);
    ExecProgram(program, arguments, environment);
  }
  // Without this close the parent's own write end would keep the pipe open and ReadBoth would
  // never see its end.
  close(outputEnds[1]);
  if (apart) close(errorEnds[1]);
  ReadBoth(outputEnds[0], errorEnds[0], result);
  int status = 0;
  waitpid(child, &status, 0);
  // Example: exit(3) gives 3; death by SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  return Run(program, arguments, environment, false);
}

ProgramResult RunProgramApart(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
  return Run(program, arguments, environment, true);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A CRLF line loses its CR; a last line without a newline is still kept, and text ending in a
    // newline adds no empty line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string ToolPath(const std::string& name) {
  // Without PATH the search uses /usr/bin then /bin; the first executable match in PATH order
  // wins.
  std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(path, dir, ':')) {
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}
