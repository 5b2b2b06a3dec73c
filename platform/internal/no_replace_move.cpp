#include "platform/internal/no_replace_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_errors.h"
#include "platform/internal/host_path.h"

namespace dos::host {

int MoveWithoutReplacing(const std::string& fromHost, const std::string& toHost) {
  struct stat st {};
  if (stat(toHost.c_str(), &st) == 0) return FromErrno(EEXIST, true);
  if (renameat2(AT_FDCWD, fromHost.c_str(), AT_FDCWD, toHost.c_str(), RENAME_NOREPLACE) == 0) {
    return kOk;
  }
  if (errno != EINVAL && errno != ENOSYS) return FromErrno(errno, true);
  // A file system without RENAME_NOREPLACE: a hard link cannot replace either.
  if (link(fromHost.c_str(), toHost.c_str()) != 0) {
    // Nor hard links (FAT, some network shares): the look above is all there is.
    if (errno != EPERM && errno != EOPNOTSUPP) return FromErrno(errno, true);
    if (rename(fromHost.c_str(), toHost.c_str()) != 0) return FromErrno(errno, true);
  } else if (unlink(fromHost.c_str()) != 0) {
    int saved = errno;
    unlink(toHost.c_str());
    return FromErrno(saved, true);
  }
  return kOk;
}

}  // namespace dos::host
