#pragma once

#include "common/short_string.h"

// Appends one file-list line (name, space, code) per file the area's description list names.
void ReadDescriptionList(const ShortString& directory, const ShortString& code);
