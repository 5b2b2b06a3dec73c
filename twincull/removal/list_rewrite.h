// Reading a description list whole and putting a rewritten one in its place without loss.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "platform/dos_replace.h"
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
// The entry line of `name`: of the lines that start in column 1, the first whose first word
// is `name` exactly, else the first that is `name` without regard to ASCII case.
std::optional<size_t> FindEntryLine(const DescriptionList& list, const ShortString& name);

// Changes a list from its entry line (at the index) on.
using EntryEdit = std::function<void(DescriptionList& list, size_t entry)>;
// Edits each entry of `name` (in any case), first to last: a list that names a file twice must
// not go on naming it. False when the list has no entry of it.
bool EditEveryEntry(DescriptionList& list, const ShortString& name, const EntryEdit& edit);

// A description list rewritten and waiting, flushed, beside the list it is to replace.
class ListRewrite {
 public:
  // Why the list is not to change: missing, without the file's entry, or (kFailure) a new
  // list that could not be made ready, and then nothing may be touched.
  OutcomeNote note;
  // The lines the change takes out of the list.
  std::vector<std::string> removedLines;

  bool Failed() const { return note.kind == OutcomeNote::Kind::kFailure; }
  // A new list waits to be put in place.
  bool Ready() const { return replacement_.Ready(); }
  // Puts the new list in place of the old one in one rename; the note says what kept the
  // list as it was, and then the new list waits on until dropped or left. A rewrite that is
  // dropped leaves the list untouched.
  OutcomeNote PutInPlace();
  // A new list that could not take its place waits beside the list for the next start.
  void LeaveWaiting() { replacement_.Leave(); }

 private:
  friend ListRewrite PrepareListBytes(const ShortString& path, std::string bytes);
  ShortString listPath_;
  std::string bytes_;  // the new list, for $$FILES.TMP when it cannot take its place
  dos::Replacement replacement_;
};

// The list at `path` with these bytes, written once into a flushed copy beside the list, which
// must be one that can be replaced; when it cannot be made ready (a kFailure note) or cannot
// take its place, the bytes are left in $$FILES.TMP.
ListRewrite PrepareListBytes(const ShortString& path, std::string bytes);

// Reads the list of the file's area; `edit` changes the list from each entry line of the file
// on, and PrepareListBytes makes the new list ready. Without the list or the
// entry nothing is written.
ListRewrite PrepareRewrite(const FileListLine& file, const EntryEdit& edit);
