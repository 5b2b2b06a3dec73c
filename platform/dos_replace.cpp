#include "platform/dos_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_errors.h"
#include "platform/dos_fs.h"
#include "platform/internal/host_path.h"
#include "platform/internal/write_fully.h"

namespace dos {
namespace {

constexpr size_t kCopyBlock = 65536;

// Closes a descriptor on every path out; the close that matters is checked by hand.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

int CopyBytes(int in, int out) {
  static char block[kCopyBlock];
  for (;;) {
    if (int fault = host::InjectedFault("read")) return fault;
    ssize_t got = ::read(in, block, sizeof block);
    if (got < 0) {
      if (errno == EINTR) continue;
      return host::FromErrno(errno, false);
    }
    if (got == 0) return kOk;
    if (int fault = host::InjectedFault("write")) return fault;
    if (int failure = platform::WriteFully(out, block, static_cast<size_t>(got))) {
      return host::FromErrno(failure, true);
    }
  }
}

// Writes the new file whole and durably; `mode`, `owner` come from the file it replaces.
int FillNewFile(int out, int in, const struct stat& source, const struct stat& model, bool replacing) {
  if (int fault = host::InjectedFault("chmod")) return fault;
  if (fchmod(out, model.st_mode & 07777) != 0) return host::FromErrno(errno, true);
  // Only root may give a file away; anyone else keeps it as their own.
  if (replacing && geteuid() == 0) (void)!fchown(out, model.st_uid, model.st_gid);
  if (int error = CopyBytes(in, out)) return error;
  struct stat written {};
  if (fstat(out, &written) != 0) return host::FromErrno(errno, true);
  // The source may not shrink or grow under us unnoticed: the copy must be all of it.
  if (written.st_size != source.st_size) return host::FromErrno(EIO, true);
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  futimens(out, times);
  if (int fault = host::InjectedFault("sync")) return fault;
  if (fsync(out) != 0) return host::FromErrno(errno, true);
  return kOk;
}

void SyncDirectory(const std::string& hostDir) {
  if (host::InjectedFault("sync")) return;
  Descriptor dir{::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // The rename has happened; a directory that cannot be flushed changes nothing of it.
  if (dir.fd >= 0) (void)fsync(dir.fd);
}

}  // namespace

int ReplaceWithCopy(const std::string& destination, const std::string& source) {
  if (int fault = host::InjectedFault("open")) return fault;
  std::string sourceHost, destinationHost;
  if (int error = host::ResolveExisting(source, sourceHost)) return error;
  if (int error = host::ResolveForCreate(destination, destinationHost)) return error;
  Descriptor in{::open(sourceHost.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) return host::FromErrno(errno, false);
  struct stat sourceStat {}, model {};
  if (fstat(in.fd, &sourceStat) != 0) return host::FromErrno(errno, false);
  if (!S_ISREG(sourceStat.st_mode)) return host::FromErrno(EACCES, false);
  fcntl(in.fd, F_SETFL, fcntl(in.fd, F_GETFL) & ~O_NONBLOCK);
  bool replacing = stat(destinationHost.c_str(), &model) == 0;
  if (replacing) {
    uint8_t attr = 0;
    int error = GetAttributes(destination, attr);
    if (error) return error;
    if (attr & (kAttrReadOnly | kAttrDirectory)) return host::FromErrno(EACCES, true);
    if (model.st_dev == sourceStat.st_dev && model.st_ino == sourceStat.st_ino) {
      return host::FromErrno(EACCES, true);
    }
  } else {
    model = sourceStat;
  }

  std::string hostDir = host::ParentOf(destinationHost);
  std::string newHost = host::Join(hostDir, "$$TWINCULL-XXXXXX");
  if (int fault = host::InjectedFault("create")) return fault;
  Descriptor out{mkostemp(newHost.data(), O_CLOEXEC)};
  if (out.fd < 0) return host::FromErrno(errno, true);
  int error = FillNewFile(out.fd, in.fd, sourceStat, model, replacing);
  if (!error) error = host::InjectedFault("close");
  if (!error) {
    int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) error = host::FromErrno(errno, true);
  }
  if (!error) error = host::InjectedFault("rename");
  if (!error && ::rename(newHost.c_str(), destinationHost.c_str()) != 0) {
    error = host::FromErrno(errno, true);
  }
  if (error) {
    ::unlink(newHost.c_str());
  } else {
    SyncDirectory(hostDir);
  }
  host::DirectoryChanged(hostDir);
  return error;
}

}  // namespace dos
