#include "twincull/removal/nuked_list.h"

#include <algorithm>

#include "platform/dos_fs.h"
#include "twincull/run/holding_area.h"

namespace {

constexpr uint64_t kEndOfTextWindow = 128;

// Writes `bytes` at `start`, the list ending after them, and flushes it.
int WriteAt(dos::File& file, uint64_t start, const std::string& bytes) {
  int error = file.Truncate(start);
  if (!error) error = file.Seek(start);
  if (!error) error = file.Write(bytes.data(), bytes.size());
  if (!error) error = file.Sync();
  int closeError = file.Close();
  return error ? error : closeError;
}

}  // namespace

int NukedRecordWrite::Append(const std::vector<std::string>& lines) {
  std::string record;
  for (const std::string& line : lines) record += line + "\r\n";
  // Only a list that is not there is made: one that cannot be looked at is never emptied.
  dos::DirEntry entry;
  int error = dos::GetEntry(NukedListPath(), entry);
  created_ = error == dos::kFileNotFound;
  if (error && !created_) return error;
  dos::File file;
  error = created_ ? file.Open(NukedListPath(), dos::File::Mode::kCreate) : dos::kOk;
  if (!error && created_) error = file.Close();
  if (!error) error = file.Open(NukedListPath(), dos::File::Mode::kWrite);
  if (error) {
    if (created_) (void)dos::Delete(NukedListPath());
    return error;
  }
  // As AppendLine does, a record starts at an end-of-text mark near the end.
  uint64_t size = 0;
  error = file.Size(size);
  uint64_t windowStart = size > kEndOfTextWindow ? size - kEndOfTextWindow : 0;
  std::string window(static_cast<size_t>(size - windowStart), '\0');
  size_t got = 0;
  if (!error) error = file.Seek(windowStart);
  if (!error) error = file.Read(window.data(), window.size(), got);
  if (error) {
    (void)file.Close();
    if (created_) (void)dos::Delete(NukedListPath());
    return error;
  }
  window.resize(got);
  size_t mark = std::min(window.find('\x1A'), window.size());
  start_ = windowStart + mark;
  replaced_ = window.substr(mark);
  if ((error = WriteAt(file, start_, record))) {
    TakeBack();
    return error;
  }
  return dos::kOk;
}

int NukedRecordWrite::TakeBack() {
  if (created_) return dos::Delete(NukedListPath());
  dos::File file;
  if (int error = file.Open(NukedListPath(), dos::File::Mode::kWrite)) return error;
  return WriteAt(file, start_, replaced_);
}
