// Giving a file a name that nothing has, in one step where the file system allows it.
#pragma once

#include <string>

namespace dos::host {

// Renames `fromHost` to `toHost` unless something stands there (5): by RENAME_NOREPLACE, else
// by a hard link, else (a file system with neither) after a look. A DOS error, or 0.
int MoveWithoutReplacing(const std::string& fromHost, const std::string& toHost);

}  // namespace dos::host
