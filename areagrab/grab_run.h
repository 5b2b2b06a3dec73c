// What one run of the converter carries from area to area.
#pragma once

#include "common/short_string.h"

struct GrabRun {
  ShortString OutputFile = "AREALIST.TXT";
  // The header comment goes out once, before the first area found.
  bool HeaderWritten = false;
};
