// The operator's log: one line per event, kept only while a log file is set.
#pragma once

#include "common/short_string.h"

// Appends the text as one line to LogFile; does nothing while LogFile is empty or the log is
// muted.
void WriteLog(const ShortString& text);

// While one lives, WriteLog writes nothing: a start whose log is to hold only what it finds
// leaves out the lines of its settings.
class LogMuted {
 public:
  LogMuted();
  ~LogMuted();
  LogMuted(const LogMuted&) = delete;
  LogMuted& operator=(const LogMuted&) = delete;
};
