#include "twincull/run/log.h"

#include "common/files.h"
#include "twincull/run/run_options.h"

void WriteLog(const ShortString& text) {
  if (!RunOptions.LogFile.empty()) AppendLine(RunOptions.LogFile, Short(text));
}
