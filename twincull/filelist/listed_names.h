// The file names a description list lists, as the file list takes them.
#pragma once

#include "common/short_string.h"
#include "common/text_file.h"

// Reads the entry lines of an open list in order: a line names a file when it starts in column
// 1 and its first 12 characters differ from those of the entry just taken.
class ListedNames {
 public:
  explicit ListedNames(TextReader& list) : list_(list) {}
  // The next listed name, in upper case; false at the end of the list.
  bool Next(ShortString& name);

 private:
  TextReader& list_;
  ShortString line_;
  ShortString previousEntry_;
};
