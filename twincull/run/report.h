// The frame of the report a report-only run writes.
#pragma once

// Clears the report file and writes its header, criteria and preference lines.
void StartReport();
// Writes the footer, with "Output aborted..." after an aborted scan.
void EndReport();
