/*
 * Decides whether a description-list line continues the entry above it.
 */
#include "twincull/removal/continuation.h"

#include "common/strings.h"
#include "twincull/run/run_options.h"

bool IsContinuationLine(const ShortString& line) {
  if (line.empty()) return false;
  size_t lead = line[0] == ' ' ? 1 : 0;
  if (lead < line.size() && (line[lead] == '+' || line[lead] == '>')) return true;
  size_t offset = RunOptions.Offset;
  // A line of only spaces, at least Offset long, counts too, since npos passes the test.
  if (line.size() >= offset && line.find_first_not_of(' ') >= offset) return true;
  ShortString word = FirstWord(line);
  return word == "|" || word == ">";
}
