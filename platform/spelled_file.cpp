/*
 * Lets a worker thread look at files of a directory found earlier: FoundFolder copies the
 * directory's host path on the program's thread, File joins a plain name to it, and SpelledFile
 * then stats that path or compares two files byte by byte with plain system calls. Whatever it
 * cannot settle comes back as access denied or nullopt.
 */
#include "platform/spelled_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/internal/host_entry.h"
#include "platform/internal/host_path.h"

namespace dos {
namespace {

constexpr size_t kBlock = 65536;

// A regular file opened for reading; -1 when it cannot be.
int OpenRegular(const std::string& hostPath, off_t& size) {
  // O_NONBLOCK keeps opening a FIFO from waiting for a writer; the fstat check then rejects
  // anything not a regular file.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = st.st_size;
  return fd;
}

// Fills the block as far as the file goes; false on an error.
bool ReadBlock(int fd, char* block, size_t& filled) {
  filled = 0;
  // Reads until the block is full or the file ends, so a short read in the middle is not mistaken
  // for the end.
  while (filled < kBlock) {
    ssize_t got = ::read(fd, block + filled, kBlock - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return true;
}

std::optional<bool> SameBytesOpen(int a, int b) {
  auto blocks = std::make_unique<char[]>(2 * kBlock);
  char* blockA = blocks.get();
  char* blockB = blockA + kBlock;
  for (;;) {
    size_t gotA = 0, gotB = 0;
    if (!ReadBlock(a, blockA, gotA) || !ReadBlock(b, blockB, gotB)) return std::nullopt;
    if (gotA != gotB || std::memcmp(blockA, blockB, gotA) != 0) return false;
    // A block short of kBlock means both files ended together. Example: two equal 100000-byte
    // files give one full block, then 34464 bytes each, and true.
    if (gotA < kBlock) return true;
  }
}

}  // namespace

FoundFolder::FoundFolder(const Directory& directory)
    : hostPath_(directory.hostPath_), known_(directory.found_ && !host::FaultHookSet()) {}

SpelledFile FoundFolder::File(const std::string& name) const {
  SpelledFile file;
  // An empty name, or one with a separator, wildcard or drive colon, leaves the file unknown.
  if (known_ && !name.empty() && name.find_first_of("\\/*?:") == std::string::npos) {
    file.hostPath_ = host::Join(hostPath_, name);
  }
  return file;
}

int SpelledFile::Look(DirEntry& entry) const {
  struct stat st {};
  if (!Known()) return kAccessDenied;
  // Only a missing file is file-not-found; any other stat failure is access denied.
  if (stat(hostPath_.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kAccessDenied;
  host::NamedEntry(st, hostPath_, entry);
  return kOk;
}

std::optional<bool> SpelledFile::SameBytes(const SpelledFile& other) const {
  if (!Known() || !other.Known()) return std::nullopt;
  off_t sizeA = 0, sizeB = 0;
  int a = OpenRegular(hostPath_, sizeA);
  if (a < 0) return std::nullopt;
  int b = OpenRegular(other.hostPath_, sizeB);
  if (b < 0) {
    ::close(a);
    return std::nullopt;
  }
  // Different sizes answer false without reading; equal sizes still need every byte compared.
  std::optional<bool> same = sizeA == sizeB ? SameBytesOpen(a, b) : std::optional<bool>(false);
  ::close(a);
  ::close(b);
  return same;
}

}  // namespace dos
