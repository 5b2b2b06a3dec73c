// How old each area's directory is, as the directory preferences judge it.
#pragma once

#include <cstdint>

#include "platform/dos_directory.h"

// Takes the age of the next area's directory, as found on disk for the run.
void TakeAreaAge(dos::Directory& directory);
// The age taken when the run read its areas: on Linux removing a file or rewriting a list
// dates its directory anew, and a run keeps to the ages it started with.
int32_t AreaAgeDays(int area);
void ForgetAreaAges();
