// Reading text files line by line: CR, CR LF or LF end a line, 1Ah ends the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/short_string.h"
#include "platform/dos_directory.h"
#include "platform/dos_fs.h"

class TextReader {
 public:
  // The most bytes of its file one read asks for.
  static constexpr size_t kReadSize = 65536;

  TextReader() = default;
  // Opens the file; a failure is fatal.
  explicit TextReader(const std::string& path);
  // Opens the file; the DOS error when it cannot be opened (and then it reads no line).
  int Open(const std::string& path);
  // Opens the file `name` of a directory found on disk; the DOS error when it cannot be opened.
  int Open(dos::Directory& directory, const std::string& name);
  // Reads `bytes` (which must outlive the reader) as it would read a file holding them: the same
  // lines after the same count of reads, and no file looked at.
  void OpenBytes(std::string_view bytes);
  // The next line, cut to 255 bytes (the rest of it skipped); false at the end of the text.
  bool ReadLine(std::string& line) { return ReadLine(line, kShortStringMax); }
  // The next line's first `keep` bytes only.
  bool ReadLine(std::string& line, size_t keep);
  // Like ReadLine, but the whole line, and the bytes that ended it ("" at the very end).
  bool ReadRawLine(std::string& line, std::string& ending);
  // The raw bytes of whole lines, with their ends: at least `atLeast` of them unless the text ends
  // first, and never the end-of-text mark. A reader given them by OpenBytes reads the lines that
  // ReadLine would have read here. False when no line is left.
  bool ReadWholeLines(std::string& bytes, size_t atLeast);
  // The first and the last line of such bytes, as ReadLine reads them.
  static ShortString FirstLineOf(std::string_view wholeLines);
  static ShortString LastLineOf(std::string_view wholeLines);
  // No further line can be read.
  bool AtEnd();
  void Close();
  // The reads of its file made so far, the one that found the end included.
  size_t Reads() const { return reads_; }

 private:
  static constexpr size_t kUnknown = static_cast<size_t>(-1);

  void Start(const std::string& path);
  bool Fill();
  // Where the next `c` at or after begin_ is in the buffer (end_ when none), each byte of the
  // buffer searched once for it.
  size_t Next(size_t& cached, char c) const;
  bool ReadCapped(std::string& line, std::string& ending, size_t keep);
  // At the line end or end-of-text mark at begin_: adds the line end (CR LF as one) to `ending`;
  // false at the mark, which ends the text.
  bool TakeLineEnd(std::string& ending);
  dos::File file_;
  std::string path_;
  std::string_view bytes_;  // what is left of the text given to OpenBytes
  bool fromBytes_ = false;
  size_t reads_ = 0;
  char buffer_[kReadSize];
  size_t begin_ = 0;
  size_t end_ = 0;
  size_t nextCr_ = kUnknown;
  size_t nextLf_ = kUnknown;
  size_t nextEndOfText_ = kUnknown;
  bool atEnd_ = false;
};
