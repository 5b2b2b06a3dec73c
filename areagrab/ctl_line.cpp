/*
 * Puts a raw .CTL line into upper case and turns its tabs into spaces, so keyword tests match
 * whatever case or separator the file uses.
 */
#include "areagrab/ctl_line.h"

#include <algorithm>

#include "common/strings.h"

ShortString CtlLine(const ShortString& raw) {
  ShortString line = UpperCase(raw);
  std::replace(line.begin(), line.end(), '\t', ' ');
  return line;
}
