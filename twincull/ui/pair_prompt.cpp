#include "twincull/ui/pair_prompt.h"

#include "twincull/removal/auto_resolve.h"
#include "twincull/run/run_options.h"
#include "twincull/ui/show_outcome.h"

void PairPrompt(const FileListLine& first, const FileListLine& second) {
  if (!RunOptions.Interactive) ShowOutcome(AutoResolvePair(first, second));
}
