// Inside the platform layer only: an existing DOS path, resolved and stat'ed.
#pragma once

#include <sys/stat.h>

#include <string>

namespace dos::host {

// Errors: 2, 3, 15.
int LookUp(const std::string& dosPath, std::string& hostPath, struct stat& st);

}  // namespace dos::host
