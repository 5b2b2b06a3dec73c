#include "platform/found_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/block_compare.h"
#include "platform/dos_errors.h"
#include "platform/internal/host_entry.h"
#include "platform/internal/host_path.h"
#include "platform/internal/lookup.h"

namespace dos {
namespace {

// A regular file open for reading, without blocking: a pipe put in the file's place since it was
// found cannot hold the worker. Its reads touch nothing the program shares (not even the host
// error that LastHostErrorText tells).
class RegularFile {
 public:
  explicit RegularFile(const std::string& hostPath)
      : fd_(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) Close();
    size_ = st.st_size;
  }
  ~RegularFile() { Close(); }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  off_t Size() const { return size_; }
  // A read, as File::Read answers it; any failure is a read error.
  int operator()(char* into, size_t count, size_t& got) {
    got = 0;
    for (;;) {
      ssize_t n = ::read(fd_, into, count);
      if (n >= 0) {
        got = static_cast<size_t>(n);
        return kOk;
      }
      if (errno != EINTR) return kReadError;
    }
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  off_t size_ = 0;
};

}  // namespace

FoundFolder::FoundFolder(const Directory& directory)
    : hostPath_(directory.hostPath_), known_(directory.found_ && !host::FaultHookSet()) {}

SpelledFile FoundFolder::File(const std::string& name) const {
  SpelledFile file;
  if (known_ && !name.empty() && name.find_first_of("\\/*?:") == std::string::npos) {
    file.hostPath_ = host::Join(hostPath_, name);
  }
  return file;
}

int SpelledFile::Look(DirEntry& entry) const {
  struct stat st {};
  if (!Known()) return kAccessDenied;
  if (stat(hostPath_.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  host::NamedEntry(st, hostPath_, entry);
  return kOk;
}

std::optional<bool> SpelledFile::SameBytes(const SpelledFile& other) const {
  if (!Known() || !other.Known()) return std::nullopt;
  RegularFile a(hostPath_);
  if (!a.IsOpen()) return std::nullopt;
  RegularFile b(other.hostPath_);
  if (!b.IsOpen()) return std::nullopt;
  if (a.Size() != b.Size()) return false;
  // Left unwritten until read into: zeroing 128 KiB would cost more than comparing a small pair.
  std::unique_ptr<char[]> blocks(new char[2 * kCompareBlock]);
  BlocksCompared compared = CompareBlocks(a, b, blocks.get(), blocks.get() + kCompareBlock);
  if (compared.error) return std::nullopt;
  return compared.same;
}

bool SpelledFile::ReadWhole(char* buffer, size_t room, size_t& got) const {
  if (!Known()) return false;
  RegularFile file(hostPath_);
  // A file that fills the room may go on past it.
  return file.IsOpen() && FillBlock(file, buffer, room, got) == kOk && got < room;
}

bool FindRegularFile(const std::string& dosPath, SpelledFile& file, uint64_t& size) {
  std::string hostPath;
  struct stat st {};
  if (host::LookUp(dosPath, hostPath, st) != kOk || !S_ISREG(st.st_mode)) return false;
  file.hostPath_ = std::move(hostPath);
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

int ReadMadeAhead() {
  return host::InjectedFault("read");
}

}  // namespace dos
