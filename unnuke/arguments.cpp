/*
 * Sorts the command-line arguments in one pass into patterns and switches. Each switch is
 * upper-cased and shown with a leading '-', so "/r" and "-R" read alike. Only -R and the five
 * option letters are accepted.
 */
#include "unnuke/arguments.h"

#include "common/fatal.h"
#include "common/strings.h"

namespace {

// An empty argument is a pattern. "/R" is a switch, while "/home/x" is a pattern because a second
// slash follows.
bool IsSwitch(const std::string& argument) {
  if (argument.empty()) return false;
  return argument[0] == '-' || (argument[0] == '/' && argument.find('/', 1) == std::string::npos);
}

}  // namespace

UnnukeRequest ReadArguments(const std::vector<std::string>& arguments) {
  UnnukeRequest request;
  for (const std::string& argument : arguments) {
    if (!IsSwitch(argument)) {
      request.patterns.push_back(Short(argument));
      continue;
    }
    ShortString shown = UpperCase(Short(argument));
    shown[0] = '-';
    char letter = shown.size() > 1 ? shown[1] : '\0';
    if (shown == "-R") {
      request.reportOnly = true;
    } else if (letter == 'C' || letter == 'A' || letter == 'T' || letter == 'L' || letter == 'O') {
      // The argument is kept as typed, so a file name after -C or -T keeps its case.
      request.optionSwitches.push_back(argument);
    } else {
      StopOnBadInput("Unknown Command: \"" + shown + "\"");
    }
  }
  return request;
}
