// What the command line asks of unnuke.
#pragma once

#include <string>
#include <vector>

#include "common/short_string.h"

struct UnnukeRequest {
  // -C, -A, -T, -L and -O, read as TWINCULL reads them.
  std::vector<std::string> optionSwitches;
  // Records to restore; none lists the records.
  std::vector<ShortString> patterns;
  // -R: say what would be restored, change nothing.
  bool reportOnly = false;
};

// Sorts the arguments into switches and patterns; an unknown switch stops the program (99).
// A switch begins with "-", or with "/" when no other "/" follows (a Linux path is a pattern).
UnnukeRequest ReadArguments(const std::vector<std::string>& arguments);
