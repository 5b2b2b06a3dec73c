/*
 * Reads text through one buffer of kReadSize bytes, filled from a DOS file or from bytes given to
 * OpenBytes, and splits it at CR, LF, CR LF and the 1Ah end-of-text mark. begin_ and end_ bound
 * the unread part of the buffer. The cached positions of the next CR, LF and mark are cleared by
 * each Fill and searched for again only once begin_ has passed them. ReadCapped and ReadWholeLines
 * both cut at the nearest stop and pass the line end to TakeLineEnd, which sets atEnd_ at the
 * mark.
 */
#include "common/text_file.h"

#include <algorithm>
#include <cstring>

#include "common/fatal.h"
#include "common/short_string.h"

namespace {
constexpr char kEndOfText = 0x1A;
}

TextReader::TextReader(const std::string& path) {
  CheckIo(Open(path), "open", path);
}

void TextReader::Start(const std::string& path) {
  path_ = path;
  begin_ = end_ = 0;
  nextCr_ = nextLf_ = nextEndOfText_ = kUnknown;
  atEnd_ = false;
  fromBytes_ = false;
  reads_ = 0;
}

int TextReader::Open(const std::string& path) {
  Start(path);
  int error = file_.Open(path, dos::File::Mode::kRead);
  // A reader that could not open its file reads no line.
  atEnd_ = error != 0;
  return error;
}

int TextReader::Open(dos::Directory& directory, const std::string& name) {
  Start(directory.DosPath() + name);
  int error = directory.OpenRead(name, file_);
  atEnd_ = error != 0;
  return error;
}

void TextReader::OpenBytes(std::string_view bytes) {
  Start({});
  fromBytes_ = true;
  bytes_ = bytes;
}

bool TextReader::Fill() {
  if (atEnd_) return false;
  size_t got = 0;
  if (fromBytes_) {
    // No more than one buffer is taken at a time, as a file read would return, so Reads counts the
    // same fills for bytes as for a file.
    got = std::min(sizeof buffer_, bytes_.size());
    std::memcpy(buffer_, bytes_.data(), got);
    bytes_.remove_prefix(got);
  } else {
    CheckIo(file_.Read(buffer_, sizeof buffer_, got), "read", path_);
  }
  ++reads_;
  begin_ = 0;
  end_ = got;
  nextCr_ = nextLf_ = nextEndOfText_ = kUnknown;
  // A read of zero bytes ends the text; later calls return false without reading again.
  if (got == 0) atEnd_ = true;
  return got > 0;
}

size_t TextReader::Next(size_t& cached, char c) const {
  // A cached position below begin_ has already been consumed, so the search runs again from
  // begin_.
  if (cached == kUnknown || cached < begin_) {
    const void* found = std::memchr(buffer_ + begin_, c, end_ - begin_);
    cached = found ? static_cast<size_t>(static_cast<const char*>(found) - buffer_) : end_;
  }
  return cached;
}

bool TextReader::ReadCapped(std::string& line, std::string& ending, size_t keep) {
  line.clear();
  ending.clear();
  if (begin_ == end_ && !Fill()) return false;
  for (;;) {
    // The text ended inside the line, so the last line is returned even though it has no ending.
    if (begin_ == end_ && !Fill()) return true;
    // The text up to the next CR, LF or end-of-text mark joins the line in one piece.
    size_t stop =
        std::min({Next(nextCr_, '\r'), Next(nextLf_, '\n'), Next(nextEndOfText_, kEndOfText)});
    if (line.size() < keep)
      line.append(buffer_ + begin_, std::min(stop - begin_, keep - line.size()));
    begin_ = stop;
    if (begin_ == end_) continue;
    // An empty line with a CR or LF still counts as a line; a mark with nothing before it ends the
    // text and gives false.
    return TakeLineEnd(ending) || !line.empty();
  }
}

bool TextReader::TakeLineEnd(std::string& ending) {
  char c = buffer_[begin_];
  if (c == kEndOfText) {
    atEnd_ = true;
    // Emptying the buffer together with atEnd_ makes AtEnd and every later read report the end.
    begin_ = end_ = 0;
    return false;
  }
  ++begin_;
  ending += c;
  if (c == '\r') {
    // A CR at the end of the buffer refills to look for its LF, so a CR LF split across two reads
    // stays one ending.
    if (begin_ == end_) Fill();
    if (begin_ < end_ && buffer_[begin_] == '\n') {
      ++begin_;
      ending += '\n';
    }
  }
  return true;
}

bool TextReader::ReadRawLine(std::string& line, std::string& ending) {
  return ReadCapped(line, ending, std::string::npos);
}

bool TextReader::ReadLine(std::string& line, size_t keep) {
  std::string ending;
  return ReadCapped(line, ending, keep);
}

bool TextReader::ReadWholeLines(std::string& bytes, size_t atLeast) {
  bytes.clear();
  // A line or so past `atLeast`, as a rule.
  bytes.reserve(std::min(atLeast, kReadSize) + 2 * kShortStringMax);
  for (;;) {
    if (begin_ == end_ && !Fill()) return !bytes.empty();
    // Up to `atLeast` bytes as they come, then on to the next line end; never past the mark.
    size_t stop = Next(nextEndOfText_, kEndOfText);
    bool filling = bytes.size() < atLeast;
    if (filling) {
      // While filling, bytes are taken without regard to lines: with atLeast 100 and 300 bytes in
      // the buffer, the first 100 are taken, and the next pass goes on to the next CR or LF.
      stop = std::min(stop, begin_ + std::min(atLeast - bytes.size(), end_ - begin_));
    } else {
      stop = std::min({stop, Next(nextCr_, '\r'), Next(nextLf_, '\n')});
    }
    bytes.append(buffer_ + begin_, stop - begin_);
    begin_ = stop;
    // A fill that stops exactly at the mark goes to TakeLineEnd, which returns false and sets
    // atEnd_.
    if (begin_ == end_ || (filling && buffer_[begin_] != kEndOfText)) continue;
    return TakeLineEnd(bytes) || !bytes.empty();
  }
}

ShortString TextReader::FirstLineOf(std::string_view wholeLines) {
  // A line is kept to 255 bytes: what lies further cannot change it.
  TextReader reader;
  reader.OpenBytes(wholeLines.substr(0, kShortStringMax + 1));
  ShortString line;
  reader.ReadLine(line);
  return line;
}

ShortString TextReader::LastLineOf(std::string_view wholeLines) {
  std::string_view text = wholeLines;
  // The final line end is dropped first, so "a\r\nb\r\n" gives "b" instead of an empty line.
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\r') || text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  size_t end = text.find_last_of("\r\n");
  std::string_view line = end == std::string_view::npos ? text : text.substr(end + 1);
  return ShortString(line.substr(0, kShortStringMax));
}

bool TextReader::AtEnd() {
  if (begin_ == end_ && !Fill()) return true;
  // A mark at begin_ means no further line can be read.
  return buffer_[begin_] == kEndOfText;
}

void TextReader::Close() {
  // A failed close ends the program.
  CheckIo(file_.Close(), "close", path_);
}
