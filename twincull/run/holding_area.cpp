#include "twincull/run/holding_area.h"

#include "twincull/run/run_options.h"

// Joins the two with nothing between, so TempArea must already end in a separator.
ShortString NukedListPath() {
  return RunOptions.TempArea + kNukedList;
}
