#include "tests/support/run_program.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

void ExecProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment) {
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

StartedProgram::StartedProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // No terminal: standard input from nothing.
    freopen("/dev/null", "r", stdin);
    ExecProgram(program, arguments, environment);
  }
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

StartedProgram::~StartedProgram() {
  // A program a failed test left running.
  if (child_ > 0) {
    kill(child_, SIGKILL);
    Finish();
  }
}

void StartedProgram::Signal(int signalNumber) {
  kill(child_, signalNumber);
}

ProgramResult StartedProgram::Finish() {
  ProgramResult result;
  if (child_ <= 0) return result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(output_, buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<size_t>(got));
  close(output_);
  int status = 0;
  waitpid(child_, &status, 0);
  child_ = -1;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  return StartedProgram(program, arguments, environment).Finish();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string ToolPath(const std::string& name) {
  std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(path, dir, ':')) {
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}
