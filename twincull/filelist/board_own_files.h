// The files the program itself keeps on a board: every area's description list (its FILES.BBS
// or its alternate list) and the holding area's NUKED. None of them is ever a candidate:
// removing one would empty an area's list or lose the records of the held files.
#pragma once

#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "common/short_string.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/area_line.h"
#include "twincull/filelist/file_list_line.h"

class BoardOwnFiles {
 public:
  // The lists of `areas`, and NUKED when TempArea is set.
  explicit BoardOwnFiles(const std::vector<AreaLine>& areas);
  // The line names one of them: by its path (case and separators aside), or under the same
  // name as the same file on disk (a folder reached by a link or by another path).
  bool Holds(const FileListLine& line);
  // One of them bears the name `name` (in upper case): only then can a line of that name be one.
  bool Named(const ShortString& name) const { return names_.contains(name); }

 private:
  struct OwnFile {
    ShortString key;  // the path in upper case with "\" separators
    ShortString path;
    bool looked = false;
    std::optional<dos::FileId> id;  // once looked at, when it exists
  };
  void Add(const ShortString& path);
  // Keyed by the name part, which a line must share with the path to name the same file.
  std::multimap<ShortString, OwnFile> byName_;
  // The distinct names alone: every listed name is asked about, and most boards share one name.
  std::unordered_set<ShortString> names_;
};
