#include "twincull/ui/pair_prompt.h"

#include "twincull/removal/auto_resolve.h"
#include "twincull/run/run_options.h"

void PairPrompt(const ShortString& firstLine, const ShortString& secondLine) {
  if (!RunOptions.Interactive) AutoResolvePair(firstLine, secondLine);
}
