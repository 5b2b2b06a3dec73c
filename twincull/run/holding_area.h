// The holding area's list of removed files, kept under TEMPAREA.
#pragma once

#include "common/short_string.h"

// Its name in the holding area.
inline constexpr const char* kNukedList = "NUKED";

// Its path; meaningful only when TempArea is set.
ShortString NukedListPath();
