/*
 * Calls write() until all bytes are out, retrying EINTR and advancing past short writes; a write
 * of zero bytes becomes ENOSPC, so the loop cannot spin.
 */
#include "platform/internal/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int WriteFully(int fd, const void* data, size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return 0;
}

}  // namespace platform
