// The holding area's NUKED list: what TWINCULL recorded of each file it moved there, and where
// each held copy is.
#pragma once

#include <string>
#include <vector>

#include "common/short_string.h"
#include "twincull/removal/list_rewrite.h"

// One removed file: its path line, then the entry line and continuation lines its list had.
struct NukedRecord {
  size_t firstLine = 0;  // the path line's index among the list's lines
  size_t lineCount = 0;  // the path line and the lines below it that belong to the record
  ShortString path;
  ShortString directory;  // the path up to its last separator (or its drive), inclusive
  ShortString name;
  ShortString heldName;  // the held copy's name in the holding area: `name`, unless marked
  std::vector<std::string> entryLines;  // empty when the list had no entry for the file
  bool replaced = false;  // a later record of the same held name took the held copy's place
  bool restored = false;  // put back during this run
};

// The path line of a record: the file's path and, when its copy is held under another name than
// its own, " (held as " that name ")". A path's own name never holds a space, so the mark cannot
// be read into an older path line.
std::string PathLineOf(const ShortString& path, const ShortString& heldName);

// NUKED as read: every byte, and the records found in it.
struct NukedList {
  ShortString path;
  DescriptionList text;
  std::vector<NukedRecord> records;

  // The list's bytes without the records restored so far, nor `leaving`.
  std::string BytesWithout(const NukedRecord* leaving) const;
};

// Where the name in a path begins: after its last separator, or after a lone drive.
size_t NameStart(const ShortString& path);
// A line that starts a record: its first word has a drive or a path separator.
bool IsPathLine(const std::string& line);
// The records of NUKED by their shape: a path line, the entry line below it, then the
// continuation lines. Lines that belong to no record are left to the list.
std::vector<NukedRecord> FindNukedRecords(const DescriptionList& text);
// NUKED in the holding area; a missing list holds no records, a holding area that cannot be
// reached ends the program with its DOS error.
NukedList ReadNukedList();
// The record's first entry line is the file's, as a list's entry line names its file; a record
// cut short, or with an indented first line, would put back an entry naming nothing.
bool EntryNamesFile(const NukedRecord& record);
// Where the record's file is held: in the holding area, under its held name.
ShortString HeldCopyOf(const NukedRecord& record);

// Where a record's file is, as the disk shows it now.
enum class HeldState {
  kHeld,      // its copy is in the holding area
  kReplaced,  // a later record's copy took its held name (as removals did before names were kept)
  kInArea,    // not held, and a file stands at its path: its copy never arrived, or it is back
  kGone,      // neither held nor in its area
};
HeldState StateOf(const NukedRecord& record);
