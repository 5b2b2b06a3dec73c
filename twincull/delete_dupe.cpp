/*
 * Returns false when the line's list path is read-only, and otherwise returns the ReportOnly
 * option.
 */
#include "twincull/delete_dupe.h"

#include "common/files.h"
#include "twincull/pair_tests.h"
#include "twincull/run_options.h"

bool DeleteDupe(const ShortString& line) {
  if (IsReadOnly(ListPath(line))) return false;
  return RunOptions.ReportOnly;
}
