#include "twincull/removal/list_rewrite.h"

#include <algorithm>

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/removal/list_text.h"

namespace {

constexpr char kEndOfText = '\x1A';
constexpr size_t kReadBlock = 4096;

// Leaves the new list's bytes in $$FILES.TMP for the operator, when it cannot take its place.
void KeepScratch(const std::string& bytes) {
  dos::File scratch;
  if (scratch.Open(kScratchList, dos::File::Mode::kCreate) == dos::kOk) {
    (void)scratch.Write(bytes.data(), bytes.size());
  }
  (void)scratch.Close();
}

// The list's bytes as lines: CR, CR LF or LF end a line, and the first end-of-text mark ends
// the lines; the mark and what follows it are the tail.
DescriptionList SplitLines(const std::string& bytes) {
  DescriptionList list;
  list.lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  auto endsLine = [](char c) { return c == '\r' || c == '\n' || c == kEndOfText; };
  size_t at = 0;
  while (at < bytes.size() && bytes[at] != kEndOfText) {
    // Looked for byte by byte: a search for any of three bytes asks for each byte in turn.
    size_t stop = static_cast<size_t>(
        std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), endsLine) -
        bytes.begin());
    DescriptionList::Line line{bytes.substr(at, stop - at), ""};
    at = stop;
    if (at < bytes.size() && bytes[at] != kEndOfText) {
      line.ending = bytes[at++];
      if (line.ending == "\r" && at < bytes.size() && bytes[at] == '\n') line.ending += bytes[at++];
    }
    list.lines.push_back(std::move(line));
  }
  list.tail = bytes.substr(at);
  return list;
}

// Reads straight into `bytes`, sized once by the file's length; whatever the length did not
// count (a file that grew, or a pipe) follows in blocks.
int ReadWhole(dos::File& file, std::string& bytes) {
  uint64_t size = 0;
  if (int error = file.Size(size)) return error;
  bytes.resize(static_cast<size_t>(size));
  size_t got = 0;
  if (int error = file.Read(bytes.data(), bytes.size(), got)) return error;
  bytes.resize(got);
  char block[kReadBlock];
  for (;;) {
    if (int error = file.Read(block, sizeof block, got)) return error;
    if (got == 0) return dos::kOk;
    bytes.append(block, got);
  }
}

// The rest of an open list, read whole; a failure to read it is fatal.
DescriptionList ReadOpenList(dos::File& file, const ShortString& path) {
  std::string bytes;
  CheckIo(ReadWhole(file, bytes), "read", path);
  CheckIo(file.Close(), "close", path);
  return SplitLines(bytes);
}

// Reads the list whole, in one open; false when there is no list, and then nothing is read.
bool ReadListIfThere(const ShortString& path, DescriptionList& list) {
  dos::File file;
  if (int error = file.Open(path, dos::File::Mode::kRead)) {
    // Only a list that is not there (or is a folder) is no list; any other failure is fatal.
    if (!FileExists(path)) return false;
    CheckIo(error, "open", path);
  }
  list = ReadOpenList(file, path);
  return true;
}

}  // namespace

DescriptionList ReadDescriptionFile(const ShortString& path) {
  dos::File file;
  CheckIo(file.Open(path, dos::File::Mode::kRead), "open", path);
  return ReadOpenList(file, path);
}

std::optional<size_t> FindEntryLine(const DescriptionList& list, const ShortString& name) {
  const ShortString folded = UpperCase(name);
  std::optional<size_t> caseless;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const std::string& text = list.lines[i].text;
    // A line shorter than the name cannot hold it as its first word.
    if (text.size() < name.size() || !StartsInColumnOne(text)) continue;
    if (FirstWordIs(text, name, false)) return i;
    if (!caseless && FirstWordIs(text, folded, true)) caseless = i;
  }
  return caseless;
}

bool EditEveryEntry(DescriptionList& list, const ShortString& name, const EntryEdit& edit) {
  const ShortString folded = UpperCase(name);
  bool found = false;
  size_t at = 0;
  while (at < list.lines.size()) {
    const std::string& text = list.lines[at].text;
    if (text.size() < name.size() || !StartsInColumnOne(text) ||
        !FirstWordIs(text, folded, true)) {
      ++at;
      continue;
    }
    size_t before = list.lines.size();
    edit(list, at);
    found = true;
    // An entry taken out leaves its place to the line after it; one changed in place is passed.
    if (list.lines.size() >= before) ++at;
  }
  return found;
}

ListRewrite PrepareRewrite(const FileListLine& file, const EntryEdit& edit) {
  ListRewrite rewrite;
  const ShortString path = SelectArea(file.area, file.Dir());
  DescriptionList list;
  if (!ReadListIfThere(path, list)) {
    rewrite.note = OutcomeNote::NoList(path);
    return rewrite;
  }
  // Without its entry the list keeps every line: there is nothing to write back.
  if (!EditEveryEntry(list, file.name, edit)) {
    rewrite.note = OutcomeNote::NoEntry(file.Path());
    return rewrite;
  }
  return PrepareListBytes(path, ListBytes(list));
}

ListRewrite PrepareListBytes(const ShortString& path, std::string bytes) {
  ListRewrite rewrite;
  rewrite.listPath_ = path;
  if (int error = rewrite.replacement_.PrepareText(dos::Replacement::Kind::kList, path, bytes)) {
    rewrite.note = OutcomeNote::Failure("Unable to replace " + path, error);
    KeepScratch(bytes);
    return rewrite;
  }
  rewrite.bytes_ = std::move(bytes);
  return rewrite;
}

OutcomeNote ListRewrite::PutInPlace() {
  if (!replacement_.Ready()) return note;
  if (int error = replacement_.Commit()) {
    KeepScratch(bytes_);
    return OutcomeNote::Failure("Unable to replace " + listPath_, error);
  }
  return note;
}
