// Where an entry line of a description list names its file.
#pragma once

#include <cstddef>

#include "common/short_string.h"

// A DOS 8.3 name lies within the first 12 characters of its entry line.
inline constexpr size_t kNameField = 12;

// `text` cut to the 12-character name field, or filled to it with spaces.
ShortString NameField(const ShortString& text);
