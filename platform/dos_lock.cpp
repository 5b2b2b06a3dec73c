#include "platform/dos_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos_errors.h"
#include "platform/internal/host_path.h"
#include "platform/internal/write_fully.h"
#include "platform/process.h"

namespace dos {
namespace {

// The id the holder wrote: its first line, in decimal.
uint64_t HolderOf(int fd) {
  char text[32] = {};
  ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  return std::strtoull(text, nullptr, 10);
}

// The name still stands for the file locked: a holder that let go erased it first, and a
// file no longer named locks nobody out.
bool StillNamed(int fd, const std::string& hostPath) {
  struct stat locked {};
  struct stat named {};
  return fstat(fd, &locked) == 0 && stat(hostPath.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// The locks this process holds, erased when it ends by ExitProgram (a fatal error included).
std::vector<ExclusiveLock*>& HeldLocks() {
  static std::vector<ExclusiveLock*> held;
  return held;
}
bool exitHandlerArmed = false;

void ReleaseAtExit() {
  exitHandlerArmed = false;
  while (!HeldLocks().empty()) HeldLocks().back()->Release();
}

}  // namespace

ExclusiveLock::~ExclusiveLock() {
  Release();
}

int ExclusiveLock::Take(const std::string& path, uint64_t& holder) {
  holder = 0;
  Release();
  if (int fault = host::InjectedFault("lock")) return fault;
  std::string hostPath;
  if (int error = host::ResolveForCreate(path, hostPath)) return error;
  for (;;) {
    int fd = open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return host::FromErrno(errno, true);
    host::DirectoryChanged(host::ParentOf(hostPath));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int lockErrno = errno;
      if (lockErrno == EWOULDBLOCK) holder = HolderOf(fd);
      close(fd);
      if (lockErrno != EWOULDBLOCK) return host::FromErrno(lockErrno, true);
      return host::Refuse(kSharingViolation, holder ? "locked by process " + std::to_string(holder)
                                                    : "locked by another process");
    }
    if (!StillNamed(fd, hostPath)) {
      close(fd);
      continue;
    }
    std::string id = std::to_string(getpid()) + "\r\n";
    int writeErrno = ftruncate(fd, 0) != 0 ? errno : platform::WriteFully(fd, id.data(), id.size());
    if (writeErrno != 0) {
      int error = host::FromErrno(writeErrno, true);
      unlink(hostPath.c_str());
      close(fd);
      return error;
    }
    fd_ = fd;
    hostPath_ = hostPath;
    HeldLocks().push_back(this);
    if (!exitHandlerArmed) platform::AddExitHandler(ReleaseAtExit);
    exitHandlerArmed = true;
    return kOk;
  }
}

void ExclusiveLock::Release() {
  if (fd_ < 0) return;
  std::erase(HeldLocks(), this);
  // Erased while still locked: whoever opened it meanwhile sees that it is no longer named.
  unlink(hostPath_.c_str());
  host::DirectoryChanged(host::ParentOf(hostPath_));
  close(fd_);
  fd_ = -1;
  hostPath_.clear();
}

}  // namespace dos
