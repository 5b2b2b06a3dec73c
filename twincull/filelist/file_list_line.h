// A line of the file list: a file name, one space and its area's code.
#pragma once

#include <optional>

#include "common/short_string.h"
#include "twincull/filelist/file_facts.h"

// A file-list line taken apart once, where the scan reads it, and passed on whole.
struct FileListLine {
  ShortString text;  // the line as it stands in the list
  ShortString name;  // before the first space
  ShortString code;  // the second word
  int area = 0;      // the area the code names

  // Its area's directory, with its trailing backslash.
  const ShortString& Dir() const;
  // Dir followed by name (made at the first question: most lines of a scan never need it).
  const ShortString& Path() const;
  // What the disk says of the file: read at the first question, then kept with the line.
  const FileFacts& Facts() const;
  // After this program may have changed files, the next question reads the disk again.
  void LookAgain() const { facts_.reset(); }

 private:
  friend void ParseListLine(const ShortString& line, FileListLine& parsed);
  mutable ShortString path_;
  mutable bool pathMade_ = false;
  mutable std::optional<FileFacts> facts_;
};

FileListLine ParseListLine(const ShortString& line);
// The same, into a value that is used again.
void ParseListLine(const ShortString& line, FileListLine& parsed);
// The name part (before the first space) of a file-list line.
ShortString ListName(const ShortString& line);
// The area code (second word) of a file-list line.
ShortString ListCode(const ShortString& line);
