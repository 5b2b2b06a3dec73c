// A file operation that failed without ending the run: the operator hears of it all the same.
#pragma once

#include "common/short_string.h"

// Shows and logs `what` with the DOS error number and the host's own words for it.
void ReportFailure(const ShortString& what, int dosError);
