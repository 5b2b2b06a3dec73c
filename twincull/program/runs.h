#pragma once

#include <vector>

#include "twincull/filelist/area_line.h"

// One unattended run over every area, with its progress screen.
void RunNonInteractive(const std::vector<AreaLine>& areas);
// One run in which the operator decides every pair.
void RunInteractive(const std::vector<AreaLine>& areas);
