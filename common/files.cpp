#include "common/files.h"

#include <algorithm>
#include <vector>

#include "common/fatal.h"
#include "common/text_file.h"
#include "platform/dos_fs.h"
#include "platform/process.h"

namespace {
constexpr size_t kCopyBlock = 4096;
constexpr size_t kEndOfTextWindow = 128;
}  // namespace

bool FileExists(const ShortString& path) {
  dos::FindSearch search;
  dos::DirEntry entry;
  for (int error = search.First(path, dos::kAttrAnyEntry, entry); error == dos::kOk; error = search.Next(entry)) {
    if (entry.attr != dos::kAttrDirectory) return true;
  }
  return false;
}

bool IsReadOnly(const ShortString& path) {
  uint8_t attr = 0;
  dos::GetAttributes(path, attr);
  return (attr & dos::kAttrReadOnly) != 0;
}

void EraseFile(const ShortString& path) {
  if (FileExists(path)) dos::Delete(path);
}

bool CopyFile(const ShortString& source, const ShortString& destination) {
  if (!FileExists(source)) return false;
  // Creating the destination would truncate the source when both are one file.
  if (dos::SameFile(source, destination)) return false;
  dos::File in, out;
  CheckIo(in.Open(source, dos::File::Mode::kRead), "open", source);
  CheckIo(out.Open(destination, dos::File::Mode::kCreate), "create", destination);
  char block[kCopyBlock];
  bool complete = true;
  for (;;) {
    size_t got = 0;
    CheckIo(in.Read(block, sizeof block, got), "read", source);
    if (got == 0) break;
    int error = out.Write(block, got);
    if (error == dos::kWriteError) {
      complete = false;
      break;
    }
    CheckIo(error, "write", destination);
  }
  CheckIo(in.Close(), "close", source);
  int error = out.Close();
  if (error == dos::kWriteError) return false;
  CheckIo(error, "close", destination);
  return complete;
}

namespace {

// The file appended to last stays open, so that a log or report of thousands of lines is not
// reopened for each one; every line still reaches the file with its own write.
struct KeptAppend {
  ShortString fileName;
  dos::File file;
  uint64_t end = 0;  // where the next line goes
};

KeptAppend& Kept() {
  static KeptAppend kept;
  return kept;
}

// Opens the file for appending, at the first end-of-text mark of its last 128 bytes.
uint64_t OpenForAppend(const ShortString& fileName, dos::File& file) {
  if (!FileExists(fileName)) {
    CheckIo(file.Open(fileName, dos::File::Mode::kCreate), "create", fileName);
    return 0;
  }
  CheckIo(file.Open(fileName, dos::File::Mode::kWrite), "open", fileName);
  uint64_t size = 0;
  CheckIo(file.Size(size), "read", fileName);
  uint64_t tailStart = size > kEndOfTextWindow ? size - kEndOfTextWindow : 0;
  char tail[kEndOfTextWindow];
  size_t got = 0;
  CheckIo(file.Seek(tailStart), "seek", fileName);
  CheckIo(file.Read(tail, static_cast<size_t>(size - tailStart), got), "read", fileName);
  const char* mark = std::find(tail, tail + got, '\x1A');
  uint64_t position = tailStart + static_cast<uint64_t>(mark - tail);
  if (position < size) CheckIo(file.Truncate(position), "write", fileName);
  CheckIo(file.Seek(position), "seek", fileName);
  return position;
}

}  // namespace

void CloseKeptAppend() {
  KeptAppend& kept = Kept();
  if (kept.file.IsOpen()) CheckIo(kept.file.Close(), "close", kept.fileName);
}

void AppendLine(const ShortString& fileName, const ShortString& line) {
  if (fileName.empty()) return;
  KeptAppend& kept = Kept();
  if (kept.fileName != fileName || !kept.file.StillNamed(kept.end)) {
    CloseKeptAppend();
    static bool closedAtExit = (platform::AddExitHandler(CloseKeptAppend), true);
    (void)closedAtExit;
    kept.fileName = fileName;
    kept.end = OpenForAppend(fileName, kept.file);
  }
  std::string text = line + "\r\n";
  CheckIo(kept.file.Write(text.data(), text.size()), "write", fileName);
  kept.end += text.size();
}

ShortString ReadLineN(const ShortString& fileName, int n) {
  if (!FileExists(fileName)) return {};
  TextReader reader(fileName);
  ShortString line;
  bool found = true;
  for (int i = 1; i <= std::max(n, 1) && found; ++i) found = reader.ReadLine(line);
  reader.Close();
  return found ? line : ShortString{};
}
