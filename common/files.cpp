#include "common/files.h"

#include <algorithm>
#include <list>

#include "common/fatal.h"
#include "platform/dos_fs.h"
#include "platform/process.h"

namespace {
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
  return dos::GetAttributes(path, attr) == dos::kOk && (attr & dos::kAttrReadOnly) != 0;
}

void EraseFile(const ShortString& path) {
  // What is erased here is scratch, or made anew right after, where a failure shows itself.
  if (FileExists(path)) (void)dos::Delete(path);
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
