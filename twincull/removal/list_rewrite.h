// Reading a description list whole and putting a rewritten one in its place without loss.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/run/file_outcome.h"

inline constexpr const char* kScratchList = "$$FILES.TMP";

// Every byte of a list: its lines, however long, each with the bytes that ended it.
struct DescriptionList {
  struct Line {
    std::string text;
    std::string ending;  // empty for a last line that had none
  };
  std::vector<Line> lines;
  std::string tail;  // an end-of-text mark and whatever follows it
};

// Reads the list; a failure to open or read it is fatal.
DescriptionList ReadDescriptionFile(const ShortString& path);
// The entry line of `name`: the first of exactly that spelling, else the first without
// regard to ASCII case.
std::optional<size_t> FindEntryLine(const DescriptionList& list, const ShortString& name);

// Changes the list from the entry line at the index on.
using EntryEdit = std::function<void(DescriptionList& list, size_t entry)>;
// Reads the description list of the file's area, finds the file's entry, lets `edit`
// change it and puts the list back in one step. A missing list or entry leaves the list as
// it is; a list that cannot be replaced stays as it was, with $$FILES.TMP kept. The note
// says which.
OutcomeNote RewriteEntry(const FileListLine& file, const EntryEdit& edit);
