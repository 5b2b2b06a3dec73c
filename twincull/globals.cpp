/*
 * Defines the single shared records of the run's options and totals.
 */
#include "twincull/run_options.h"
#include "twincull/run_totals.h"

RunOptionsRecord RunOptions;
RunTotalsRecord RunTotals;
