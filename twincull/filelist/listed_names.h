// The file names a description list lists, as the file list takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/short_string.h"
#include "common/text_file.h"

// Reads the entry lines of an open list in order: a line names a file when it starts in column
// 1 and its first 12 characters differ from those of the entry just taken.
class ListedNames {
 public:
  explicit ListedNames(TextReader& list) : list_(list) {}
  // The next listed name, in upper case; false at the end of the list.
  bool Next(ShortString& name);

 private:
  TextReader& list_;
  ShortString line_;
  ShortString previousEntry_;
};

// The names of a list taken apart from its bytes away from the program's thread, with where
// among them the reads of the list's file fell, so that each read can be answered for where
// reading the file itself would have made it.
class ListedAhead {
 public:
  ListedAhead() = default;
  // Room for the names of a list of `listSize` bytes, made here so that TakeApart allocates
  // nothing (a worker's allocations would keep memory of their own).
  explicit ListedAhead(size_t listSize);
  // Takes the names out of `bytes`, as ListedNames reads them from a file holding those bytes.
  void TakeApart(std::string_view bytes);
  // All names were taken: false before TakeApart, or when the room fell short.
  bool Complete() const { return complete_; }
  // The next name, and how many reads of the file came before it; false at the end.
  bool Next(ShortString& name, size_t& readsBefore);
  // The reads of the file, the one that found the end included.
  size_t Reads() const { return reads_; }

 private:
  // One byte of length, then the name; room left unwritten until a name is put there.
  std::unique_ptr<char[]> packed_;
  size_t packedRoom_ = 0;
  size_t packedSize_ = 0;
  // For each read, how many names were taken before it.
  std::vector<uint32_t> namesBeforeRead_;
  size_t reads_ = 0;
  bool complete_ = false;
  size_t nextByte_ = 0;
  uint32_t nextName_ = 0;
  size_t nextRead_ = 0;
};
