#include "platform/command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/internal/host_path.h"
#include "platform/internal/lookup.h"
#include "platform/internal/write_fully.h"
#include "platform/process.h"

namespace platform {
namespace {

// How often the end of a child is looked for while it writes nothing.
constexpr int kPollMs = 20;
// What of a command's standard error is kept for its output file: far more than a viewer shows.
constexpr size_t kKeptErrorBytes = 1 << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The stand-in for SORT.EXE: byte order, a bounded buffer, /R and /+n translated.
std::string SystemSort(const std::string& arguments, size_t& consumed) {
  std::string command = "LC_ALL=C sort -S 1M";
  size_t pos = 0;
  consumed = 0;
  for (;;) {
    while (pos < arguments.size() && IsSpace(arguments[pos])) ++pos;
    if (pos + 1 >= arguments.size() || arguments[pos] != '/') break;
    size_t end = pos + 1;
    while (end < arguments.size() && !IsSpace(arguments[end]) && arguments[end] != '<' && arguments[end] != '>') ++end;
    std::string option = AsciiUpperCase(arguments.substr(pos + 1, end - pos - 1));
    if (option == "R") {
      command += " -r";
    } else if (option.size() > 1 && option[0] == '+' &&
               option.find_first_not_of("0123456789", 1) == std::string::npos) {
      // Column n of the whole line: one field, since no line holds a TAB.
      command += " -t '\t' -k1." + option.substr(1);
    } else {
      break;
    }
    pos = consumed = end;
  }
  return command;
}

// The last lines another program wrote, in the program's code page.
class LastLines {
 public:
  explicit LastLines(std::vector<std::string>& lines) : lines_(lines) {}
  void Add(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n') {
        Keep();
      } else if (c != '\r' && partial_.size() < kLineBytes) {
        partial_ += c;
      }
    }
  }
  void Finish() {
    if (!partial_.empty()) Keep();
  }

 private:
  static constexpr size_t kKept = 10;
  static constexpr size_t kLineBytes = 1024;
  void Keep() {
    if (lines_.size() == kKept) lines_.erase(lines_.begin());
    lines_.push_back(Utf8ToCp437(partial_).substr(0, 255));
    partial_.clear();
  }
  std::vector<std::string>& lines_;
  std::string partial_;
};

// Reads what the child writes to `output` into `take` until the child ends; its exit status, or
// -1 when it was lost.
template <typename Take>
int WaitForChild(pid_t child, int output, Take take) {
  fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
  bool open = true;
  // The child's end wakes the wait at once where the kernel offers a descriptor for it.
  int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  auto drain = [&] {
    char bytes[4096];
    ssize_t got = 0;
    while (open && (got = read(output, bytes, sizeof bytes)) > 0) {
      take(std::string_view{bytes, static_cast<size_t>(got)});
    }
    if (got == 0) open = false;
  };
  for (;;) {
    // A program the child left behind may hold the output open: only the child's end counts.
    pollfd watched[] = {{open ? output : -1, POLLIN, 0}, {ended, POLLIN, 0}};
    poll(watched, 2, kPollMs);
    drain();
    int status = 0;
    pid_t reaped = waitpid(child, &status, WNOHANG);
    if (reaped < 0 && errno != EINTR) {
      if (ended >= 0) close(ended);
      return -1;
    }
    if (reaped == child) {
      if (ended >= 0) close(ended);
      drain();
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // A resize, or Ctrl-Z and fg, while the child runs has the screen drawn anew.
    ConsoleCatchUp(false);
  }
}

// The interpreter's text for a DOS command tail: without its "/c ", SORT served by the system.
std::string InterpreterText(const std::string& tail) {
  std::string text = tail;
  if (text.size() >= 3 && text[0] == '/' && (text[1] == 'c' || text[1] == 'C') && text[2] == ' ') {
    text = text.substr(3);
  }
  return HostCommandText(text);
}

// Runs the interpreter on `text` and waits for its end: it reads nothing (its standard input is
// empty), its standard output goes to `output`, or with standard error to the pipe read into
// `take` when `output` is -1. Its exit status, or -1 when it could not be started.
template <typename Take>
int RunInterpreter(const std::string& text, int output, Take take) {
  std::string interpreter = GetEnv("COMSPEC");
  if (interpreter.empty()) interpreter = "/bin/sh";
  ConsoleSettle();
  std::fflush(stdout);
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) return -1;
  // An ignored SIGCHLD (left so by a service manager) would have the child reaped unwaited.
  struct sigaction waitable {};
  struct sigaction inherited {};
  waitable.sa_handler = SIG_DFL;
  sigemptyset(&waitable.sa_mask);
  sigaction(SIGCHLD, &waitable, &inherited);
  // Spawned, not forked: the child starts without a copy of this program's memory.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A command that asks the operator something must not read the keys of the screen.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output >= 0 ? output : errors[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string dashC = "-c";
  std::string command = text;
  char* arguments[] = {interpreter.data(), dashC.data(), command.data(), nullptr};
  pid_t child = -1;
  int failed = posix_spawn(&child, interpreter.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(errors[1]);
  int status = 127;
  if (failed) {
    // Said as a shell says that a program was not found.
    take(interpreter + ": " + std::strerror(failed) + "\n");
  } else {
    status = WaitForChild(child, errors[0], take);
  }
  close(errors[0]);
  sigaction(SIGCHLD, &inherited, nullptr);
  return status;
}

}  // namespace

std::string HostCommandText(const std::string& dosCommand) {
  size_t start = 0;
  while (start < dosCommand.size() && IsSpace(dosCommand[start])) ++start;
  size_t end = start;
  while (end < dosCommand.size() && !IsSpace(dosCommand[end]) && dosCommand[end] != '<' && dosCommand[end] != '>') ++end;
  std::string program = AsciiUpperCase(dosCommand.substr(start, end - start));
  if (program != "SORT" && program != "SORT.EXE") return dosCommand;
  std::string rest = dosCommand.substr(end);
  size_t consumed = 0;
  std::string sort = SystemSort(rest, consumed);
  return sort + rest.substr(consumed);
}

std::string QuoteForShell(const std::string& name) {
  std::string quoted = "'";
  for (char c : name) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

CommandResult RunCommandTail(const std::string& tail) {
  CommandResult result;
  LastLines last(result.lastLines);
  result.status =
      RunInterpreter(InterpreterText(tail), -1, [&](std::string_view bytes) { last.Add(bytes); });
  last.Finish();
  if (result.status != 0) ShowAfterScreen(result.lastLines);
  return result;
}

int RunCommandTailInto(const std::string& tail, const std::string& output) {
  std::string hostOutput;
  if (dos::host::ResolveForCreate(output, hostOutput) != 0) return -1;
  int file = open(hostOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return -1;
  dos::host::DirectoryChanged(dos::host::ParentOf(hostOutput));
  std::string errors;
  int status = RunInterpreter(InterpreterText(tail), file, [&](std::string_view bytes) {
    errors.append(bytes.substr(0, kKeptErrorBytes - std::min(errors.size(), kKeptErrorBytes)));
  });
  // Appended at the end of what the command wrote, wherever its own writes left the offset.
  lseek(file, 0, SEEK_END);
  WriteFully(file, errors.data(), errors.size());
  close(file);
  return status;
}

std::string ShellWordForFile(const std::string& dosPath) {
  std::string hostPath;
  if (dos::host::ResolveExisting(dosPath, hostPath) != 0) return {};
  // A name that begins with "-" must not be taken for an option.
  if (hostPath.front() == '-') hostPath = "./" + hostPath;
  return QuoteForShell(hostPath);
}

}  // namespace platform
