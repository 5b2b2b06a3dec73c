// Every setting of the program, filled by LoadOptions and changed by the options screen.
#pragma once

#include <cstdint>

#include "common/short_string.h"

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
};

extern RunOptionsRecord RunOptions;
