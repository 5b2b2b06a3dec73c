// A file given to the upload check by its path, anywhere on disk.
#pragma once

#include <string>

#include "platform/dos_directory.h"
#include "twincull/filelist/file_list_line.h"

class Upload {
 public:
  explicit Upload(const std::string& given);
  // The line points into the upload: it stays where it was made.
  Upload(const Upload&) = delete;
  Upload& operator=(const Upload&) = delete;

  // The path as given on the command line.
  const std::string& Given() const { return given_; }
  // The file as a line of its own directory, under its name in upper case; no area lists it.
  const FileListLine& Line() const { return line_; }
  // Opens it for reading and closes it again: the DOS error when it cannot be read.
  int Readable();

 private:
  std::string given_;
  dos::Directory directory_;
  FileListLine line_;
};
