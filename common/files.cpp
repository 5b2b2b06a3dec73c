#include "common/files.h"

#include <algorithm>
#include <list>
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

// The files appended to stay open, so that a log or report of thousands of lines is not reopened
// for each one. Every line still reaches its file with one write of its own, in order, and no
// stat is made per line: a file that this program deletes or renames is opened again at its next
// line; one that someone else removes during the run is not looked for.
struct OpenAppend {
  ShortString fileName;
  dos::File file;
};

// A log, a report, the two area tables and a NUKED list can be open at once.
constexpr size_t kOpenAppends = 4;

std::list<OpenAppend>& OpenAppends() {
  static std::list<OpenAppend> appends;
  return appends;
}

void CloseAppend(OpenAppend& append) {
  if (append.file.IsOpen()) CheckIo(append.file.Close(), "close", append.fileName);
}

// Opens the file for appending, at the first end-of-text mark of its last 128 bytes.
void OpenForAppend(const ShortString& fileName, dos::File& file) {
  if (!FileExists(fileName)) {
    CheckIo(file.Open(fileName, dos::File::Mode::kCreate), "create", fileName);
    CheckIo(file.Close(), "close", fileName);
  }
  CheckIo(file.Open(fileName, dos::File::Mode::kAppend), "open", fileName);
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
}

OpenAppend& AppendTo(const ShortString& fileName) {
  static bool closedAtExit = (platform::AddExitHandler(CloseAppends), true);
  (void)closedAtExit;
  auto& appends = OpenAppends();
  auto open = std::find_if(appends.begin(), appends.end(),
                           [&](const OpenAppend& append) { return append.fileName == fileName; });
  if (open != appends.end() && open->file.NamesUnchanged()) return *open;
  if (open == appends.end()) {
    if (appends.size() == kOpenAppends) {
      // The one opened longest ago makes room.
      CloseAppend(appends.front());
      appends.pop_front();
    }
    open = appends.emplace(appends.end());
    open->fileName = fileName;
  }
  CloseAppend(*open);
  OpenForAppend(fileName, open->file);
  return *open;
}

}  // namespace

void AppendLine(const ShortString& fileName, const ShortString& line) {
  static std::string text;
  text.assign(line).append("\r\n");
  AppendText(fileName, text);
}

void AppendText(const ShortString& fileName, const std::string& text) {
  if (fileName.empty()) return;
  OpenAppend& append = AppendTo(fileName);
  CheckIo(append.file.Write(text.data(), text.size()), "write", fileName);
}

void CloseAppends() {
  for (OpenAppend& append : OpenAppends()) CloseAppend(append);
  OpenAppends().clear();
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
