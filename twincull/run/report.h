// The report a report-only run writes: its frame and its pair lines.
#pragma once

#include "common/short_string.h"

// Clears the report file and writes its header, criteria and preference lines.
void StartReport();
// Writes the footer, with "Output aborted..." after an aborted scan.
void EndReport();
// One line of the report. The lines are gathered and written in order, in blocks: when a block
// is full, at each step of the scan's progress bar, when the scan and the run end, and when the
// program ends (a fatal error included).
void ReportLine(const ShortString& line);
// Writes the lines gathered so far.
void FlushReport();
// Drops the lines gathered and not yet written: a new report starts without them.
void ForgetReport();
