// A directory of the board found on disk once, so that each file in it costs one stat.
#pragma once

#include <string>

#include "platform/dos_fs.h"

namespace dos {

// Keeps the host directory that a DOS directory path names (each component matched without
// regard to case, once). A file in it is then one stat away; only a name not spelled as on disk
// is looked for in the directory's case-ignoring index, read at the first such miss and trusted
// from then on for names it lacks (a file that others add in another spelling during the run is
// seen by the next one). A directory that is no longer where it was found (removed or renamed by
// someone else) is looked for again from its DOS path as soon as a file it listed is missing.
class Directory {
 public:
  Directory() = default;
  // `dosPath` ends in a separator; nothing is looked at on disk before the first use.
  explicit Directory(std::string dosPath) : dosPath_(std::move(dosPath)) {}

  const std::string& DosPath() const { return dosPath_; }
  // Finds the directory on disk now. Errors: 3, 15.
  [[nodiscard]] int Find();
  // The entry of the file `name` in it, as GetEntry of the DOS path would find it. Errors: 2, 3, 15.
  [[nodiscard]] int Entry(const std::string& name, DirEntry& entry);
  // The same, when a look has just found no entry spelled as `name` (SpelledFile): only another
  // spelling is looked for.
  [[nodiscard]] int EntryNotSpelled(const std::string& name, DirEntry& entry);
  // Its own entry, as a search for its path finds it (none for a root). Errors: 2, 3, 15.
  [[nodiscard]] int Self(DirEntry& entry);
  // Opens for reading the file `name` in it, as File::Open would.
  [[nodiscard]] int OpenRead(const std::string& name, File& file);
  // As OpenRead, for a file that an Entry call has just found to be a file or a pipe: it is
  // not looked at again once open.
  [[nodiscard]] int OpenFound(const std::string& name, File& file);

 private:
  friend class FoundFolder;
  // `spelledMissing`: the name as spelled is known not to be there, so it is not looked at.
  [[nodiscard]] int EntryOnce(const std::string& name, std::string& hostPath, DirEntry& entry,
                              bool spelledMissing = false);
  // EntryOnce, and once more after a fresh walk when the directory has gone from its place.
  [[nodiscard]] int EntryFound(const std::string& name, std::string& hostPath, DirEntry& entry,
                               bool spelledMissing = false);

  std::string dosPath_;
  std::string hostPath_;
  bool found_ = false;
  // Its listing was read (or found unchanged) at a miss in this run.
  bool listingRead_ = false;
};

}  // namespace dos
