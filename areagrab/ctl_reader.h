// Reading a Maximus .CTL file and the files it includes, depth first.
#pragma once

#include "areagrab/grab_run.h"
#include "common/short_string.h"

// Stops the program with exit code 99 when a file is missing, already open, or nested too deep.
void ReadCtlFile(GrabRun& run, const ShortString& fileName);
