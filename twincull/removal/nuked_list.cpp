#include "twincull/removal/nuked_list.h"

#include "common/files.h"
#include "twincull/run/run_options.h"

void AddToNukedList(const ShortString& line) {
  // A NUKED list that cannot be written stops the run before the list loses the entry.
  if (!RunOptions.TempArea.empty()) AppendLine(RunOptions.TempArea + "NUKED", line);
}
