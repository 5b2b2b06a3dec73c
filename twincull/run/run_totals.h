// The counters of one run, reset at its start and when the options are loaded.
#pragma once

#include <cstdint>

#include "common/short_string.h"

struct RunTotalsRecord {
  int32_t TotalFiles = 0;
  int32_t TotalDirectories = 0;
  uint16_t NextAreaIndex = 0;
  int32_t DuplicatesDeleted = 0;
  int64_t SpaceSaved = 0;  // bytes; 64-bit so that large files add up correctly
  int32_t LinesRead = 0;
  // Copies a run that removes chose and could not remove (or rename); they count nowhere else.
  int32_t CopiesNotRemoved = 0;
  // The copy counted there last: a first copy that stays meets the next copy of its name, and
  // counts once.
  ShortString LastNotRemoved;
  bool Aborted = false;
};

extern RunTotalsRecord RunTotals;

inline void ResetRunTotals() { RunTotals = RunTotalsRecord{}; }
