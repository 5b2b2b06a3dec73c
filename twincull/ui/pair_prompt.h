#pragma once

#include "common/short_string.h"

// One duplicate pair: the operator decides it, or the automatic choice does.
void PairPrompt(const ShortString& firstLine, const ShortString& secondLine);
