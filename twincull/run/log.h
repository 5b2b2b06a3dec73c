// The operator's log: one line per event, kept only while a log file is set.
#pragma once

#include "common/short_string.h"

// Appends the text as one line to LogFile; does nothing while LogFile is empty.
void WriteLog(const ShortString& text);
