/*
 * Gathers the board's own list files from the area lines and indexes them by their upper-cased
 * name part. Holds first compares folded path keys. Only for a same-named file whose path differs
 * does it look up that file's id on disk. The id is looked up once and cached, so a folder reached
 * by another path still matches.
 */
#include "twincull/filelist/board_own_files.h"

#include <algorithm>

#include "common/strings.h"
#include "twincull/run/holding_area.h"
#include "twincull/run/run_options.h"

namespace {

// "/" and "\" separate alike, and DOS names ignore case.
ShortString PathKey(const ShortString& path) {
  ShortString key = UpperCase(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

}  // namespace

BoardOwnFiles::BoardOwnFiles(const std::vector<AreaLine>& areas) {
  for (const AreaLine& area : areas) Add(area.ListPath());
  if (!RunOptions.TempArea.empty()) Add(NukedListPath());
}

void BoardOwnFiles::Add(const ShortString& path) {
  ShortString name = UpperCase(FileNamePart(path));
  names_.insert(name);
  byName_.emplace(std::move(name), OwnFile{PathKey(path), path, false, std::nullopt});
}

bool BoardOwnFiles::Holds(const FileListLine& line) {
  auto [from, to] = byName_.equal_range(line.name);
  if (from == to) return false;
  ShortString key = PathKey(line.Path());
  for (auto own = from; own != to; ++own) {
    OwnFile& file = own->second;
    if (file.key == key) return true;
    // looked is set even when GetEntry fails, so a missing file is asked about only once, and its
    // empty id matches no line.
    if (!file.looked) {
      file.looked = true;
      dos::DirEntry entry;
      if (dos::GetEntry(file.path, entry) == dos::kOk) file.id = entry.id;
    }
    if (file.id && file.id == line.Facts().id) return true;
  }
  return false;
}
