// A .CTL line as the word helpers take it.
#pragma once

#include "common/short_string.h"

// Upper case, and every TAB a space: Maximus separates keyword and value with either.
ShortString CtlLine(const ShortString& raw);
