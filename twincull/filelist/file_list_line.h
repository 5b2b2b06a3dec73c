// A line of the file list: a file name, one space and its area's code.
#pragma once

#include "common/short_string.h"

// A file-list line taken apart once, where the scan reads it, and passed on whole.
struct FileListLine {
  ShortString text;  // the line as it stands in the list
  ShortString name;  // before the first space
  ShortString code;  // the second word
  int area = 0;      // the area the code names
  ShortString dir;   // its directory, with its trailing backslash
  ShortString path;  // dir followed by name
};

FileListLine ParseListLine(const ShortString& line);
// The name part (before the first space) of a file-list line.
ShortString ListName(const ShortString& line);
// The area code (second word) of a file-list line.
ShortString ListCode(const ShortString& line);
