// The files the program itself keeps on a board: every area's description list (FILES.BBS in
// its folder, or its alternate list) and the holding area's NUKED. A list line that names one
// of them is left out of the file list as if not listed: removing, holding or renaming such a
// file would empty an area's list or lose the records of the held files.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "platform/dos_fs.h"
#include "twincull/filelist/area_line.h"

class OwnFiles {
 public:
  // The lists of `areas`, and NUKED when RunOptions names a holding area.
  explicit OwnFiles(const std::vector<AreaLine>& areas);

  // True when the listed `name` in the area folder `directory` is one of them: the same DOS
  // path (case and separators aside), or the same file on disk under the same name (a folder
  // reached by another path or through a link).
  bool IsBoardOwnFile(dos::Directory& directory, const ShortString& name);

 private:
  struct OwnFile {
    ShortString key;  // the path in upper case with "\" separators
    ShortString path;
    bool looked = false;
    std::optional<dos::FileId> id;  // once looked at, when it exists
  };
  void Add(const ShortString& path);
  // By the name part, which a listed name must share with the path to reach the same file.
  std::multimap<ShortString, OwnFile> byName_;
};
