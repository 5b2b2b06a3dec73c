/*
 * Finds the area a record's directory belongs to: first by text, folded to upper case with "/" as
 * "\" and a trailing backslash, then by asking the disk whether both names lead to one directory.
 */
#include "twincull/removal/record_area.h"

#include <algorithm>

#include "common/strings.h"
#include "platform/dos_fs.h"

namespace {

ShortString Folded(const ShortString& directory) {
  // For example "c:/files" and "C:\FILES\" both fold to "C:\FILES\".
  ShortString folded = UpperCase(AddTrailingBackslash(directory));
  std::replace(folded.begin(), folded.end(), '/', '\\');
  return folded;
}

}  // namespace

bool SameDirectoryText(const ShortString& a, const ShortString& b) {
  return Folded(a) == Folded(b);
}

std::optional<AreaLine> AreaOfDirectory(const std::vector<AreaLine>& areas,
                                        const ShortString& directory) {
  for (const AreaLine& area : areas) {
    if (SameDirectoryText(area.directory, directory)) return area;
  }
  // The AREA line may name the directory another way since the file was removed.
  for (const AreaLine& area : areas) {
    if (dos::SameFile(AddTrailingBackslash(area.directory), directory)) return area;
  }
  return std::nullopt;
}
