#include "twincull/removal/list_rewrite.h"

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/filelist/areas.h"

namespace {

// A lone LF as the list's first line end makes it a Linux list.
std::string NewLineEnd(const DescriptionList& list) {
  for (const DescriptionList::Line& line : list.lines) {
    if (!line.ending.empty()) return line.ending == "\n" ? "\n" : "\r\n";
  }
  return "\r\n";
}

std::string ListBytes(const DescriptionList& list) {
  std::string bytes;
  std::string newLineEnd = NewLineEnd(list);
  for (const DescriptionList::Line& line : list.lines) {
    bytes += line.text;
    bytes += line.ending.empty() ? newLineEnd : line.ending;
  }
  return bytes + list.tail;
}

int WriteScratch(const std::string& bytes) {
  dos::File scratch;
  int error = scratch.Open(kScratchList, dos::File::Mode::kCreate);
  if (!error) error = scratch.Write(bytes.data(), bytes.size());
  int closeError = scratch.Close();
  return error ? error : closeError;
}

// Writes the list to $$FILES.TMP and replaces the file at `path` with it in one step.
OutcomeNote ReplaceDescriptionList(const ShortString& path, const DescriptionList& list) {
  if (int error = WriteScratch(ListBytes(list))) {
    return OutcomeNote::Failure(ShortString("Unable to write ") + kScratchList + " for " + path,
                                error);
  }
  if (int error = dos::ReplaceWithCopy(path, kScratchList))
    return OutcomeNote::Failure("Unable to replace " + path, error);
  EraseFile(kScratchList);
  return {};
}

}  // namespace

DescriptionList ReadDescriptionFile(const ShortString& path) {
  DescriptionList list;
  TextReader reader(path);
  DescriptionList::Line line;
  uint64_t consumed = 0;
  while (reader.ReadRawLine(line.text, line.ending)) {
    consumed += line.text.size() + line.ending.size();
    list.lines.push_back(std::move(line));
  }
  reader.Close();
  // Only an end-of-text mark stops the reader short of the end: keep what it hides.
  dos::File file;
  uint64_t size = 0;
  CheckIo(file.Open(path, dos::File::Mode::kRead), "open", path);
  CheckIo(file.Size(size), "read", path);
  if (size > consumed) {
    list.tail.resize(size - consumed);
    size_t got = 0;
    CheckIo(file.Seek(consumed), "seek", path);
    CheckIo(file.Read(list.tail.data(), list.tail.size(), got), "read", path);
    list.tail.resize(got);
  }
  CheckIo(file.Close(), "close", path);
  return list;
}

std::optional<size_t> FindEntryLine(const DescriptionList& list, const ShortString& name) {
  const ShortString folded = UpperCase(name);
  std::optional<size_t> caseless;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const std::string& text = list.lines[i].text;
    // A line shorter than the name cannot hold it as its first word.
    if (text.size() < name.size()) continue;
    ShortString word = FirstWord(Short(text));
    if (word == name) return i;
    if (!caseless && word.size() == folded.size() && UpperCase(word) == folded) caseless = i;
  }
  return caseless;
}

OutcomeNote RewriteEntry(const FileListLine& file, const EntryEdit& edit) {
  ShortString listPath = SelectArea(file.area, file.dir);
  if (!FileExists(listPath)) return OutcomeNote::NoList(listPath);
  DescriptionList list = ReadDescriptionFile(listPath);
  std::optional<size_t> entry = FindEntryLine(list, file.name);
  // Without its entry the list keeps every line: there is nothing to write back.
  if (!entry) return OutcomeNote::NoEntry(file.path);
  edit(list, *entry);
  return ReplaceDescriptionList(listPath, list);
}
