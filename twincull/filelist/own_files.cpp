#include "twincull/filelist/own_files.h"

#include <algorithm>

#include "common/strings.h"
#include "twincull/run/run_options.h"

namespace {

// "/" and "\" separate alike, and DOS names ignore case.
ShortString PathKey(const ShortString& path) {
  ShortString key = UpperCase(path);
  std::replace(key.begin(), key.end(), '/', '\\');
  return key;
}

}  // namespace

OwnFiles::OwnFiles(const std::vector<AreaLine>& areas) {
  for (const AreaLine& area : areas) Add(area.ListPath());
  if (!RunOptions.TempArea.empty()) Add(RunOptions.TempArea + "NUKED");
}

void OwnFiles::Add(const ShortString& path) {
  byName_.emplace(UpperCase(FileNamePart(path)), OwnFile{PathKey(path), path, false, std::nullopt});
}

bool OwnFiles::IsBoardOwnFile(dos::Directory& directory, const ShortString& name) {
  auto [from, to] = byName_.equal_range(UpperCase(FileNamePart(name)));
  if (from == to) return false;
  ShortString key = PathKey(directory.DosPath() + name);
  for (auto own = from; own != to; ++own) {
    if (own->second.key == key) return true;
  }
  // Only a name that matches under another path is looked at on disk: the line once, each own
  // file once a run.
  dos::DirEntry listed;
  if (directory.Entry(name, listed) != dos::kOk) return false;
  for (auto own = from; own != to; ++own) {
    OwnFile& file = own->second;
    if (!file.looked) {
      file.looked = true;
      dos::DirEntry entry;
      if (dos::GetEntry(file.path, entry) == dos::kOk) file.id = entry.id;
    }
    if (file.id == listed.id) return true;
  }
  return false;
}
