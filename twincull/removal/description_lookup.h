// A file's description, read from its area's list for the pair prompt.
#pragma once

#include <array>

#include "common/short_string.h"

// Description lines 1 to 9 (at index 0 to 8), at most 78 characters each.
extern std::array<ShortString, 9> DescriptionLines;

// Fills DescriptionLines from every entry of `name` in the list of CurrentArea.
void LookupDescription(const ShortString& dir, const ShortString& name);
