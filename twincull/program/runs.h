#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"

// The exit code of a --clean run that could not read an area or remove a copy: no DOS error
// number, so that a script tells it from the failures of file operations.
inline constexpr int kCleanRunIncomplete = 98;

// One unattended run over every area, with its progress screen; answers the exit code it calls
// for (0, or kCleanRunIncomplete).
int RunNonInteractive(const std::vector<AreaLine>& areas);
// One run in which the operator decides every pair.
void RunInteractive(const std::vector<AreaLine>& areas);
