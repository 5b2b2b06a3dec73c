// The entry lines of a description list: where a line names its file.
#pragma once

#include <cstddef>
#include <string>

#include "common/short_string.h"

// A DOS 8.3 name lies within the first 12 characters of its entry line.
inline constexpr size_t kNameField = 12;

// Only a line that starts in column 1 can be an entry: a line indented by spaces or a TAB
// continues a description, whatever word it begins with.
inline bool StartsInColumnOne(const std::string& line) {
  return !line.empty() && line[0] != ' ' && line[0] != '\t';
}
// `text` cut to the 12-character name field, or filled to it with spaces.
ShortString NameField(const ShortString& text);
