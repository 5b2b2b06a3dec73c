// Files found on the program's own thread, which alone may look paths up, re-read folders or ask
// the tests' fault hook, then used on a worker with nothing shared: looked at, compared or read
// whole, so that a worker can fetch what the program will ask next. Whatever a worker cannot
// answer, the program asks the usual way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_directory.h"
#include "platform/dos_fs.h"

namespace dos {

// A file named as it is spelled on disk.
class SpelledFile {
 public:
  SpelledFile() = default;

  bool Known() const { return !hostPath_.empty(); }
  // Its entry, as Directory::Entry finds a name spelled as on disk: 0, else 2 when no entry is
  // spelled so (another spelling may still be there) and 5 when it cannot be looked at.
  [[nodiscard]] int Look(DirEntry& entry) const;
  // Whether both regular files hold the same bytes; nothing when either cannot be read.
  std::optional<bool> SameBytes(const SpelledFile& other) const;
  // Allocating nothing: reads the whole file into the `room` bytes at `buffer` and answers true
  // with `got` bytes; false when it is unknown or no longer a regular file, a read fails or the
  // file fills the room (the caller then reads it the usual way and hears why).
  bool ReadWhole(char* buffer, size_t room, size_t& got) const;

 private:
  friend class FoundFolder;
  friend bool FindRegularFile(const std::string& dosPath, SpelledFile& file, uint64_t& size);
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

// On the program's thread: the file a DOS path names, looked up as File::Open looks it up, and
// its size, when it is a regular file; false for anything else (missing, a directory, a pipe, a
// device).
bool FindRegularFile(const std::string& dosPath, SpelledFile& file, uint64_t& size);
// On the program's thread, where a read of a file read whole would have been made: the fault
// hook's answer, as File::Read asks for it (0: the read goes ahead).
int ReadMadeAhead();

}  // namespace dos
