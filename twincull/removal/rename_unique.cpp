#include "twincull/removal/rename_unique.h"

#include <algorithm>
#include <string_view>

#include "common/text_file.h"
#include "twincull/filelist/file_list_line.h"
#include "twincull/filelist/run_files.h"

namespace {
// Builds 8.3-style names by tagging the base with a suffix character and checks each candidate
// against the file list, reading the whole list again for every candidate tried.
constexpr size_t kBaseMax = 8;
constexpr size_t kExtensionMax = 3;
}  // namespace

bool NameInFileList(const ShortString& name) {
  TextReader reader(kFileList);
  ShortString line;
  bool found = false;
  while (!found && reader.ReadLine(line)) found = ListName(line) == name;
  reader.Close();
  return found;
}

ShortString MakeUniqueName(const ShortString& name) {
  size_t dot = name.find('.');
  // With no dot, npos caps at 8 and the extension stays empty, so the whole name is the base.
  ShortString base = name.substr(0, std::min(dot, kBaseMax));
  ShortString extension = dot == ShortString::npos ? "" : name.substr(dot + 1, kExtensionMax);
  for (char suffix : std::string_view(RenameSuffixChars)) {
    ShortString candidate =
        base.size() < kBaseMax ? base + suffix : base.substr(0, kBaseMax - 1) + suffix;
    if (!extension.empty()) candidate += "." + extension;
    if (!NameInFileList(candidate)) return candidate;
  }
  return {};
}
