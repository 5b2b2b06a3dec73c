// A line of the file list: a file name, one space and its area's code.
#pragma once

#include "common/short_string.h"

// The name part (before the first space) of a file-list line.
ShortString ListName(const ShortString& line);
// The area code (second word) of a file-list line, and the area it names.
ShortString ListCode(const ShortString& line);
int ListArea(const ShortString& line);
// The full path of a file-list line: its area directory and its name.
ShortString ListPath(const ShortString& line);
