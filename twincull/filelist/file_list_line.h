// A line of the file list: a file name, one space and its area's code.
#pragma once

#include <optional>

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "twincull/filelist/file_facts.h"

// A file-list line taken apart once, where the scan reads it, and passed on whole.
struct FileListLine {
  ShortString text;  // the line as it stands in the list
  ShortString name;  // before the first space
  ShortString code;  // the second word
  int area = 0;      // the area the code names

  // The directory its file is in: its area's, as the run found it, unless the line was made
  // for a directory of its own (LineInDirectory).
  dos::Directory& Directory() const;
  // Its file's name in that directory: the name, unless the line was made with another spelling.
  const ShortString& NameOnDisk() const { return directory_ ? nameOnDisk_ : name; }
  // The directory's path, with its trailing separator.
  const ShortString& Dir() const { return Directory().DosPath(); }
  // Dir followed by NameOnDisk (made at the first question: most lines of a scan never need it).
  const ShortString& Path() const;
  // Makes Path ahead of the first question from `dir`, the path of the line's directory, by one
  // that has it to hand (a worker, which must not ask the run's directories).
  void MakePath(const ShortString& dir) const;
  // What the disk says of the file: read at the first question, then kept with the line.
  const FileFacts& Facts() const;
  // What the disk said of the file when it was looked at ahead of the first question.
  void KnowFacts(const FileFacts& facts) const { facts_ = facts; }
  // A look ahead found no file of the name as spelled: the first question looks only for
  // another spelling.
  void KnowNotSpelled() const { notSpelled_ = true; }
  // After this program may have changed files, the next question reads the disk again.
  void LookAgain() const {
    facts_.reset();
    notSpelled_ = false;
  }

 private:
  friend void ParseListLine(const ShortString& line, FileListLine& parsed);
  friend FileListLine LineInDirectory(dos::Directory& directory, const ShortString& nameOnDisk,
                                      const ShortString& code, int area);
  dos::Directory* directory_ = nullptr;
  ShortString nameOnDisk_;
  mutable ShortString path_;
  mutable bool pathMade_ = false;
  mutable std::optional<FileFacts> facts_;
  mutable bool notSpelled_ = false;
};

FileListLine ParseListLine(const ShortString& line);
// The same, into a value that is used again.
void ParseListLine(const ShortString& line, FileListLine& parsed);
// A line for the file `nameOnDisk` of `directory` (which must outlive it), named in upper case
// and tagged with `code` and `area`: a file outside the run's area tables, such as one given by
// its path (an empty code, area -1) or one listed by an area read apart from a run.
FileListLine LineInDirectory(dos::Directory& directory, const ShortString& nameOnDisk,
                             const ShortString& code, int area);
// The name part (before the first space) of a file-list line.
ShortString ListName(const ShortString& line);
// The area code (second word) of a file-list line.
ShortString ListCode(const ShortString& line);
