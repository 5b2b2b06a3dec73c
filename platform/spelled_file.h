// A file of a found directory, named as it is spelled on disk, made on the program's thread and
// looked at from a worker's: a look touches nothing that the program shares, so a worker can
// fetch what the program will ask next. Whatever it cannot answer, the program asks the usual way.
#pragma once

#include <optional>
#include <string>

#include "platform/dos_directory.h"
#include "platform/dos_fs.h"

namespace dos {

class SpelledFile {
 public:
  SpelledFile() = default;

  bool Known() const { return !hostPath_.empty(); }
  // Its entry, as Directory::Entry finds a name spelled as on disk: 0, else 2 when no entry is
  // spelled so (another spelling may still be there) and 5 when it cannot be looked at.
  [[nodiscard]] int Look(DirEntry& entry) const;
  // Whether both regular files hold the same bytes; nothing when either cannot be read.
  std::optional<bool> SameBytes(const SpelledFile& other) const;

 private:
  friend class FoundFolder;
  std::string hostPath_;
};

// Where a found directory is on the host, taken on the program's thread, so that a worker can
// name files in it while the directory itself may be looked for again.
class FoundFolder {
 public:
  FoundFolder() = default;
  // Unknown when the directory has not been found, or the tests' fault hook is set (each of its
  // faults must meet the operation it was meant for).
  explicit FoundFolder(const Directory& directory);

  // The file `name` in it; unknown when the folder is, or the name is not a plain name (a path,
  // a wildcard, a drive).
  SpelledFile File(const std::string& name) const;

 private:
  std::string hostPath_;
  bool known_ = false;
};

}  // namespace dos
