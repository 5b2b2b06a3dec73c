/*
 * Splits reading a whole file in two: FindRegularFile resolves the DOS path on the program's
 * thread and records the host path and size, then ReadWholeFile opens that path and reads it in
 * one pass into the caller's buffer.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_errors.h"
#include "platform/internal/host_path.h"
#include "platform/internal/lookup.h"

namespace dos {
namespace {

bool ReadAll(int fd, char* buffer, size_t room, size_t& got) {
  struct stat st {};
  // Checked on the open descriptor, since the path may name something else by now.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  got = 0;
  while (got < room) {
    ssize_t n = ::read(fd, buffer + got, room - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    got += static_cast<size_t>(n);
  }
  // Reached with the buffer full and no end seen. Example: room 4096 and a 4096-byte file answer
  // false.
  return false;
}

}  // namespace

bool FindRegularFile(const std::string& dosPath, FoundFile& file) {
  struct stat st {};
  if (host::LookUp(dosPath, file.hostPath, st) != kOk || !S_ISREG(st.st_mode)) return false;
  file.size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool ReadWholeFile(const FoundFile& file, char* buffer, size_t room, size_t& got) {
  // Without blocking: a pipe put in the file's place since cannot hold the worker.
  int fd = ::open(file.hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool read = ReadAll(fd, buffer, room, got);
  ::close(fd);
  return read;
}

int ReadMadeAhead() {
  return host::InjectedFault("read");
}

}  // namespace dos
