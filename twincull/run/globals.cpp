/*
 * The single options and totals records shared by every file.
 */
#include "twincull/run/run_options.h"
#include "twincull/run/run_totals.h"

RunOptionsRecord RunOptions;
RunTotalsRecord RunTotals;
