// Inside the platform layer only: the DOS entry of a host file, from its stat.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/dos_fs.h"

namespace dos::host {

void NamedEntry(const struct stat& st, const std::string& hostPath, DirEntry& entry);

}  // namespace dos::host
