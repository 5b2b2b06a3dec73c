#include "twincull/removal/list_rewrite.h"

#include "common/fatal.h"
#include "common/files.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "platform/dos_fs.h"
#include "platform/dos_replace.h"
#include "twincull/filelist/areas.h"
#include "twincull/filelist/entry_line.h"
#include "twincull/removal/list_text.h"

namespace {

int WriteScratch(const std::string& bytes) {
  dos::File scratch;
  int error = scratch.Open(kScratchList, dos::File::Mode::kCreate);
  if (!error) error = scratch.Write(bytes.data(), bytes.size());
  int closeError = scratch.Close();
  return error ? error : closeError;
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
    if (text.size() < name.size() || !StartsInColumnOne(text)) continue;
    ShortString word = FirstWord(Short(text));
    if (word == name) return i;
    if (!caseless && word.size() == folded.size() && UpperCase(word) == folded) caseless = i;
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
        UpperCase(FirstWord(Short(text))) != folded) {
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
  if (!FileExists(path)) {
    rewrite.note = OutcomeNote::NoList(path);
    return rewrite;
  }
  DescriptionList list = ReadDescriptionFile(path);
  // Without its entry the list keeps every line: there is nothing to write back.
  if (!EditEveryEntry(list, file.name, edit)) {
    rewrite.note = OutcomeNote::NoEntry(file.Path());
    return rewrite;
  }
  return PrepareListBytes(path, ListBytes(list));
}

ListRewrite PrepareListBytes(const ShortString& path, const std::string& bytes) {
  ListRewrite rewrite;
  rewrite.listPath_ = path;
  if (int error = WriteScratch(bytes)) {
    rewrite.note = OutcomeNote::Failure(
        ShortString("Unable to write ") + kScratchList + " for " + path, error);
    return rewrite;
  }
  if (int error = rewrite.replacement_.Prepare(dos::Replacement::Kind::kList, path, kScratchList)) {
    rewrite.note = OutcomeNote::Failure("Unable to replace " + path, error);
  }
  return rewrite;
}

OutcomeNote ListRewrite::PutInPlace() {
  if (!replacement_.Ready()) return note;
  if (int error = replacement_.Commit()) {
    return OutcomeNote::Failure("Unable to replace " + listPath_, error);
  }
  EraseFile(kScratchList);
  return note;
}
