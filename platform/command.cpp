#include "platform/command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/process.h"

namespace platform {
namespace {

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

int RunCommandTail(const std::string& tail) {
  std::string text = tail;
  if (text.size() >= 3 && text[0] == '/' && (text[1] == 'c' || text[1] == 'C') && text[2] == ' ') {
    text = text.substr(3);
  }
  text = HostCommandText(text);
  std::string interpreter = GetEnv("COMSPEC");
  if (interpreter.empty()) interpreter = "/bin/sh";
  ConsoleSettle();
  std::fflush(stdout);
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    execl(interpreter.c_str(), interpreter.c_str(), "-c", text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace platform
