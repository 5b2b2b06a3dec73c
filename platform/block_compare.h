// Two files compared a block at a time, through whatever reads them: a File on the program's
// thread, a bare descriptor on a worker. A reader answers as File::Read does: `read(into, count,
// got)` gives 0 and the bytes got (none at the end), else a DOS error.
#pragma once

#include <cstddef>
#include <cstring>

namespace dos {

// Large blocks: a compare costs few reads, however large the files.
inline constexpr size_t kCompareBlock = 65536;

// Fills the `size` bytes at `block` as far as the file goes (a pipe hands its bytes over in
// pieces): 0 with the bytes `filled`, else the DOS error of the read that failed.
template <typename Reader>
int FillBlock(Reader& read, char* block, size_t size, size_t& filled) {
  filled = 0;
  while (filled < size) {
    size_t got = 0;
    if (int error = read(block + filled, size - filled, got)) return error;
    if (got == 0) break;
    filled += got;
  }
  return 0;
}

// What a compare found. A failed read ends it: `error` is its DOS error, and `secondFailed` says
// whose read it was.
struct BlocksCompared {
  bool same = false;
  int error = 0;
  bool secondFailed = false;
};

// Reads both files from where their readers stand to their ends, a block of each in turn into the
// caller's blocks of kCompareBlock bytes, until the bytes part or both files end.
template <typename FirstReader, typename SecondReader>
BlocksCompared CompareBlocks(FirstReader&& readFirst, SecondReader&& readSecond, char* firstBlock,
                             char* secondBlock) {
  for (;;) {
    size_t gotFirst = 0, gotSecond = 0;
    if (int error = FillBlock(readFirst, firstBlock, kCompareBlock, gotFirst)) {
      return {false, error, false};
    }
    if (int error = FillBlock(readSecond, secondBlock, kCompareBlock, gotSecond)) {
      return {false, error, true};
    }
    if (gotFirst != gotSecond || std::memcmp(firstBlock, secondBlock, gotFirst) != 0) return {};
    if (gotFirst < kCompareBlock) return {true};
  }
}

}  // namespace dos
