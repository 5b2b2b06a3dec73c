#pragma once

#include "common/short_string.h"

// One duplicate pair: the operator decides it, or the automatic choice does. True when the first
// copy goes (reporting only: would go).
bool PairPrompt(const ShortString& firstLine, const ShortString& secondLine);
