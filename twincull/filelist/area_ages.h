// How old each area's directory is, as the directory preferences judge it.
#pragma once

#include <cstdint>

#include "common/short_string.h"

// Days since the directory's date stamp; 0 when it cannot be found as a plain directory.
int32_t DirectoryAgeDays(const ShortString& directory);
// Takes the age of the next area's directory (given as its AREA line gives it).
void TakeAreaAge(const ShortString& directory);
// The age taken when the run read its areas: on Linux removing a file or rewriting a list
// dates its directory anew, and a run keeps to the ages it started with.
int32_t AreaAgeDays(int area);
void ForgetAreaAges();
