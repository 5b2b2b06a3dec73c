// Writing a whole buffer to a descriptor, continuing short and interrupted writes.
#pragma once

#include <cstddef>

namespace platform {

// 0 once every byte is written, else the errno of the failure (ENOSPC for a write that stores
// nothing). Safe in a signal handler: it calls write() only.
int WriteFully(int fd, const void* data, size_t count);

}  // namespace platform
