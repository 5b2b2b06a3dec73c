// Which lines below a description entry belong to it.
#pragma once

#include "common/short_string.h"

// Yes for a line led by "+" or ">" (after at most one space), by Offset spaces, or whose
// first word is a lone "|" or ">".
bool IsContinuationLine(const ShortString& line);
