/*
 * Hands both lines to AutoResolvePair when the run is not interactive; otherwise it does nothing.
 */
#include "twincull/pair_prompt.h"

#include "twincull/auto_resolve.h"
#include "twincull/run_options.h"

void PairPrompt(const ShortString& firstLine, const ShortString& secondLine) {
  if (!RunOptions.Interactive) AutoResolvePair(firstLine, secondLine);
}
