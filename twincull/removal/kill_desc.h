// Taking a removed file's entry out of its area's description list.
#pragma once

#include "common/short_string.h"

// Removes the entry line of `name` and its continuation lines from the list of CurrentArea
// (`dir` with its trailing backslash), recording them in NUKED.
void KillDesc(const ShortString& name, const ShortString& dir);
