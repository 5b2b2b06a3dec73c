#include "twincull/filelist/listed_names.h"

#include <cstring>
#include <utility>

#include "common/strings.h"
#include "twincull/filelist/entry_line.h"

bool ListedNames::Next(ShortString& name) {
  while (list_.ReadLine(line_, kNameField)) {
    ShortString start = UpperCase(line_);
    if (!StartsInColumnOne(start) || start == previousEntry_) continue;
    name = FirstWord(start);
    if (name.empty()) continue;
    previousEntry_ = std::move(start);
    return true;
  }
  return false;
}

// A name is no longer than the line that gives it, and its length byte takes the place of the
// line's end (or of the end of the text): the names never need more than the list's bytes and
// one more. Each read but the one that finds the end takes at least one byte.
ListedAhead::ListedAhead(size_t listSize)
    : packed_(new char[listSize + 1]),
      packedRoom_(listSize + 1),
      namesBeforeRead_(listSize / TextReader::kReadSize + 2) {}

void ListedAhead::TakeApart(std::string_view bytes) {
  TextReader reader;
  reader.OpenBytes(bytes);
  ListedNames names(reader);
  ShortString name;
  uint32_t taken = 0;
  auto noteReads = [&] {
    if (reader.Reads() > namesBeforeRead_.size()) return false;
    for (; reads_ < reader.Reads(); ++reads_) namesBeforeRead_[reads_] = taken;
    return true;
  };
  while (names.Next(name)) {
    if (!noteReads() || packedSize_ + 1 + name.size() > packedRoom_) return;
    packed_[packedSize_++] = static_cast<char>(name.size());
    std::memcpy(packed_.get() + packedSize_, name.data(), name.size());
    packedSize_ += name.size();
    ++taken;
  }
  complete_ = noteReads();
}

bool ListedAhead::Next(ShortString& name, size_t& readsBefore) {
  if (nextByte_ >= packedSize_) return false;
  size_t length = static_cast<unsigned char>(packed_[nextByte_++]);
  name.assign(packed_.get() + nextByte_, length);
  nextByte_ += length;
  while (nextRead_ < reads_ && namesBeforeRead_[nextRead_] <= nextName_) ++nextRead_;
  readsBefore = nextRead_;
  ++nextName_;
  return true;
}
