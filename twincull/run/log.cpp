/*
 * Appends log lines to LogFile unless a LogMuted lives; muting is one flag, not a count.
 */
#include "twincull/run/log.h"

#include "common/files.h"
#include "twincull/run/run_options.h"

namespace {
bool muted = false;
}  // namespace

void WriteLog(const ShortString& text) {
  if (!muted && !RunOptions.LogFile.empty()) AppendLine(RunOptions.LogFile, Short(text));
}

LogMuted::LogMuted() {
  muted = true;
}

LogMuted::~LogMuted() {
  // Clears the flag outright, so a nested LogMuted that ends first unmutes the outer one too.
  muted = false;
}
