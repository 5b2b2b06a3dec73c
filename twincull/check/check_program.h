// twincull [switches] --check FILE...: the upload check as a program of its own.
#pragma once

#include "twincull/check/check_request.h"

// From the options to the exit code: 0 no duplicate, 1 some; 99 bad input; a FILE that cannot
// be read, its DOS error. The duplicates go to standard output and to the log, everything else
// to standard error; nothing on the board changes.
int RunUploadCheck(const CheckRequest& request);
