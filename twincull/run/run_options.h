// Every setting of the program, filled by LoadOptions and changed by the options screen.
#pragma once

#include <cstdint>
#include <vector>

#include "common/short_string.h"

// A VIEW line of the configuration: a command that lists a file of one extension.
struct ViewRule {
  ShortString extension;  // word 2, in upper case
  ShortString command;    // word 3, never empty
};

struct RunOptionsRecord {
  ShortString ConfigFile = "TWINCULL.CFG";
  ShortString AreaListFile;
  ShortString LogFile;
  ShortString ReportFile = "TWINCULL.RPT";
  ShortString SortProgram = "SORT.EXE";
  ShortString TempArea;
  uint8_t Offset = 32;
  bool ReportOnly = true;
  bool Interactive = true;
  bool Go = false;
  // --clean: the -GO run removes (into the holding area) and reports what went.
  bool Clean = false;
  bool CheckSize = false;
  bool SameDate = false;
  bool CompareFiles = false;
  bool CheckExt = false;
  bool NoNums = false;
  // The five deletion preferences: at most one is on.
  bool DeleteFirst = false;
  bool KeepOldest = false;
  bool KeepNewest = false;
  bool KeepOldestDir = false;
  bool KeepNewestDir = false;
  bool RenameInstead = false;
  // The VIEW lines that name a command, in file order.
  std::vector<ViewRule> ViewRules;
};

extern RunOptionsRecord RunOptions;
