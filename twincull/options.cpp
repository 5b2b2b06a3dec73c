/*
 * Resets the run totals and puts every run option back to its default.
 */
#include "twincull/options.h"

#include "twincull/run_options.h"
#include "twincull/run_totals.h"

void LoadOptions() {
  ResetRunTotals();
  RunOptions = RunOptionsRecord{};
}
